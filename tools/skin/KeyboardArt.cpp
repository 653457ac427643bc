/*
 * Draws piano keys as vector shapes from the outlines that KeyboardGeometry supplies in panel
 * coordinates. DrawKey paints one key, raised or pressed, and DrawNeighbourShadows then darkens a
 * white key beside its black neighbours. RaisedKey shifts the origin to get one key into its own
 * image, while DrawPressedKeys paints the whole keyboard in place. The geometry is held by
 * reference and must outlive this object.
 */
#include "tools/skin/KeyboardArt.h"

#include <cmath>

namespace zelk::skin {

namespace {

using namespace palette;

// Leaves the outline as the current path, for the caller to fill or clip. The back part may be
// narrower than the front, to make room for black keys, and only the two front corners are
// rounded.
void WhiteOutline(const Painter& p, const KeyOutline& o) {
  cairo_t* cr = p.Context();
  const double r = 2.2;
  cairo_new_path(cr);
  cairo_move_to(cr, o.backLeft, o.top);
  cairo_line_to(cr, o.backRight, o.top);
  cairo_line_to(cr, o.backRight, o.frontTop);
  cairo_line_to(cr, o.frontRight, o.frontTop);
  cairo_line_to(cr, o.frontRight, o.bottom - r);
  cairo_arc(cr, o.frontRight - r, o.bottom - r, r, 0, M_PI / 2);
  // Cairo joins the end of the first arc to the start of this one, which draws the front edge.
  cairo_arc(cr, o.frontLeft + r, o.bottom - r, r, M_PI / 2, M_PI);
  cairo_line_to(cr, o.frontLeft, o.frontTop);
  cairo_line_to(cr, o.backLeft, o.frontTop);
  cairo_close_path(cr);
}

// A black key has one width from back to front, so the front edges serve for its whole length.
void BlackOutline(const Painter& p, const KeyOutline& o) {
  cairo_t* cr = p.Context();
  const double r = 1.6;
  cairo_new_path(cr);
  cairo_move_to(cr, o.frontLeft, o.top);
  cairo_line_to(cr, o.frontRight, o.top);
  cairo_line_to(cr, o.frontRight, o.bottom - r);
  cairo_arc(cr, o.frontRight - r, o.bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr, o.frontLeft + r, o.bottom - r, r, M_PI / 2, M_PI);
  cairo_close_path(cr);
}

}  // namespace

void KeyboardArt::DrawKey(const Painter& p, int key, bool raised) const {
  cairo_t* cr = p.Context();
  const KeyOutline& o = geometry.Outline(key);
  if (!o.black) {
    const double lift = raised ? 1.0 : 0.8;
    WhiteOutline(p, o);
    // Ivory top, shaded toward the back where it runs under the rail.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, o.top, 0, o.bottom);
    // The pressed look comes from the same colours made darker, so a change to the palette carries
    // over to both looks.
    const Rgb face = raised ? kIvory : kIvory.Scaled(0.8).Mixed(kIvoryShade, 0.3);
    const Rgb back = raised ? kIvoryShade : kIvoryShade.Scaled(0.62);
    cairo_pattern_add_color_stop_rgb(g, 0, back.r, back.g, back.b);
    cairo_pattern_add_color_stop_rgb(g, raised ? 0.1 : 0.2, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(g, 0.93, face.r * 0.98, face.g * 0.98, face.b * 0.97);
    const Rgb lip = face.Scaled(raised ? 0.78 : 0.66);
    // The short step from 0.93 to 0.955 reads as the key's front edge. On a key 100 pixels long
    // the face ends at 93 and the darker lip begins at 95.5.
    cairo_pattern_add_color_stop_rgb(g, 0.955, lip.r, lip.g, lip.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lip.r * 0.8, lip.g * 0.8, lip.b * 0.8);
    cairo_set_source(cr, g);
    // The path is kept because the clip below uses it again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Edges: lit on the left, shaded on the right, as the light comes from the upper left.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.0);
    // Half a pixel inward, a line one pixel wide covers exactly one column when the key's edge
    // lies on a whole pixel.
    cairo_move_to(cr, o.frontLeft + 0.5, o.frontTop);
    cairo_line_to(cr, o.frontLeft + 0.5, o.bottom);
    cairo_move_to(cr, o.backLeft + 0.5, o.top);
    cairo_line_to(cr, o.backLeft + 0.5, o.frontTop);
    p.Colour(Rgb{1, 1, 1}, 0.5 * lift);
    cairo_stroke(cr);
    cairo_move_to(cr, o.frontRight - 0.5, o.frontTop);
    cairo_line_to(cr, o.frontRight - 0.5, o.bottom);
    cairo_move_to(cr, o.backRight - 0.5, o.top);
    cairo_line_to(cr, o.backRight - 0.5, o.frontTop);
    p.Colour(Rgb{0.25, 0.2, 0.1}, 0.28);
    cairo_stroke(cr);
    if (!raised) {
      // A held key dips under the back rail and its neighbours shade it.
      cairo_pattern_t* shade = cairo_pattern_create_linear(0, o.top, 0, o.top + 22);
      cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
      cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
      cairo_set_source(cr, shade);
      cairo_paint(cr);
      cairo_pattern_t* sides = cairo_pattern_create_linear(o.frontLeft, 0, o.frontRight, 0);
      cairo_pattern_add_color_stop_rgba(sides, 0, 0, 0, 0, 0.22);
      cairo_pattern_add_color_stop_rgba(sides, 0.2, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(sides, 0.8, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(sides, 1, 0, 0, 0, 0.22);
      cairo_set_source(cr, sides);
      cairo_paint(cr);
    }
    cairo_restore(cr);
    return;
  }
  // Black key: a glossy block with a lit top face and a bevelled front.
  BlackOutline(p, o);
  const Rgb body = raised ? kEbony : kEbony.Scaled(0.7);
  p.Colour(body);
  cairo_fill(cr);
  // A pressed key shows less of its front, so its top face reaches further down: with the bottom
  // at 80 it ends at 74.5 instead of 71.
  const double inset = 2.2, frontFace = raised ? 9.0 : 5.5;
  const double tx0 = o.frontLeft + inset, tx1 = o.frontRight - inset;
  const double ty1 = o.bottom - frontFace;
  cairo_pattern_t* top = cairo_pattern_create_linear(0, o.top, 0, ty1);
  const Rgb hi = raised ? kEbonyHighlight : kEbonyHighlight.Scaled(0.55);
  cairo_pattern_add_color_stop_rgb(top, 0, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(top, 0.55, hi.r * 0.7, hi.g * 0.7, hi.b * 0.7);
  cairo_pattern_add_color_stop_rgb(top, 1, hi.r, hi.g, hi.b);
  cairo_set_source(cr, top);
  cairo_move_to(cr, tx0, o.top);
  cairo_line_to(cr, tx1, o.top);
  cairo_line_to(cr, tx1, ty1);
  cairo_line_to(cr, tx0, ty1);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Shine along the lit side of the top face.
  cairo_rectangle(cr, tx0 + 0.6, o.top + 6, 1.4, ty1 - o.top - 10);
  p.Colour(Rgb{1, 1, 1}, raised ? 0.22 : 0.08);
  cairo_fill(cr);
  // Front bevel.
  cairo_move_to(cr, tx0, ty1);
  cairo_line_to(cr, tx1, ty1);
  // The bevel widens from the inset top face almost to the key's edges and leaves a thin rim of
  // the body colour.
  cairo_line_to(cr, o.frontRight - 0.6, o.bottom - 1.2);
  cairo_line_to(cr, o.frontLeft + 0.6, o.bottom - 1.2);
  cairo_close_path(cr);
  p.Colour(raised ? Hex(0x3a3b3f) : Hex(0x222325));
  cairo_fill(cr);
  if (!raised) {
    // The back rail's shadow falls on the first 16 pixels and fades to nothing, over the top face
    // already painted.
    cairo_rectangle(cr, o.frontLeft, o.top, o.frontRight - o.frontLeft, 16);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, o.top, 0, o.top + 16);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
  }
  cairo_pattern_destroy(top);
}

void KeyboardArt::DrawNeighbourShadows(const Painter& p, int key) const {
  // Black neighbours throw their shadow down and to the right onto a white key.
  cairo_t* cr = p.Context();
  cairo_save(cr);
  // The clip keeps the shadows on this key, so they cannot darken the ones beside it.
  WhiteOutline(p, geometry.Outline(key));
  cairo_clip(cr);
  for (int n : {key - 1, key + 1}) {
    // The keys at either end have a neighbour on one side only, and white neighbours throw no
    // shadow.
    if (n < 0 || n >= KeyboardGeometry::kKeys || !KeyboardGeometry::IsBlack(n)) continue;
    const KeyOutline& o = geometry.Outline(n);
    p.Shadow([&]() { BlackOutline(p, o); }, 1.6, 2.2, 2.6, 0.5);
  }
  cairo_restore(cr);
}

Surface KeyboardArt::RaisedKey(int key) const {
  // The key indexes the table directly, so it must lie between 0 and kKeys - 1.
  const Box r = KeyboardGeometry::Rects()[key].full;
  Surface out(r.Width(), r.Height());
  cairo_t* cr = out.Context();
  // Moves the key's corner to the image's origin, so the drawing code can go on using panel
  // coordinates: with left = 100, panel x 100 becomes 0.
  cairo_translate(cr, -r.left, -r.top);
  const Painter p(cr);
  DrawKey(p, key, true);
  // The shadows go on after the key, whose fill would otherwise cover them.
  if (!KeyboardGeometry::IsBlack(key)) DrawNeighbourShadows(p, key);
  return out;
}

void KeyboardArt::DrawPressedKeys(const Painter& p) const {
  for (int k = 0; k < KeyboardGeometry::kKeys; ++k) {
    if (KeyboardGeometry::IsBlack(k)) continue;
    DrawKey(p, k, false);
    DrawNeighbourShadows(p, k);
  }
  // Black keys wait for a second pass, so that no white key or shadow is painted over them.
  for (int k = 0; k < KeyboardGeometry::kKeys; ++k) {
    if (KeyboardGeometry::IsBlack(k)) DrawKey(p, k, false);
  }
}

}  // namespace zelk::skin
