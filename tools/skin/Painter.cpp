/*
 * Wraps one cairo context with helpers that build paths, set sources, cast soft shadows and set
 * text. RoundedRect and Circle only add to the current path, and Colour, VerticalGradient and
 * LitDisc only replace the source, so the caller combines them and then fills or strokes. Shadow
 * and Text paint at once and restore the graphics state they change, but the current path is not
 * part of that state. Shadow does its softening on a separate alpha mask, which BlurAlpha works on
 * in place.
 */
#include "tools/skin/Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelk::skin {

namespace {

// Three box-blur passes approximate a gaussian on one alpha plane.
void BlurAlpha(unsigned char* data, int w, int h, int stride, int radius) {
  // A radius below 1 leaves the mask as it is, so a very small blur gives a hard-edged shadow.
  if (radius < 1) return;
  // One buffer serves both rows and columns, hence the longer side. It keeps the unblurred values,
  // which the running sum still needs after the pixels have been overwritten.
  std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      unsigned char* row = data + y * stride;
      for (int x = 0; x < w; ++x) line[x] = row[x];
      int sum = 0;
      // The first window is centred on pixel 0, and positions outside the image repeat the edge
      // pixel.
      for (int x = -radius; x <= radius; ++x) sum += line[std::clamp(x, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        row[x] = static_cast<unsigned char>(sum / (2 * radius + 1));
        // Sliding the window adds one pixel and drops one, so the cost does not grow with the
        // radius. With radius 1, the row 0 0 90 0 0 becomes 0 30 30 30 0.
        sum += line[std::clamp(x + radius + 1, 0, w - 1)] - line[std::clamp(x - radius, 0, w - 1)];
      }
    }
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[y] = data[y * stride + x];
      int sum = 0;
      for (int y = -radius; y <= radius; ++y) sum += line[std::clamp(y, 0, h - 1)];
      for (int y = 0; y < h; ++y) {
        data[y * stride + x] = static_cast<unsigned char>(sum / (2 * radius + 1));
        sum += line[std::clamp(y + radius + 1, 0, h - 1)] - line[std::clamp(y - radius, 0, h - 1)];
      }
    }
  }
}

}  // namespace

void Painter::Colour(const Rgb& c, double alpha) const {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Painter::RoundedRect(double x, double y, double w, double h, double r) const {
  // Caps the radius at half the shorter side so the corners cannot overlap. A 10 x 4 box asked for
  // radius 3 gets 2 and has half-round ends.
  r = std::min(r, std::min(w, h) / 2);
  // A new sub-path keeps cairo from drawing a line from the previous point to the first arc, so
  // several shapes can share one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Painter::Circle(double cx, double cy, double r) const {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Painter::VerticalGradient(double y0, const Rgb& top, double y1, const Rgb& bottom,
                               double alpha) const {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the source, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void Painter::LitDisc(double cx, double cy, double r, const Rgb& light, const Rgb& dark) const {
  // The highlight's centre moves toward the light by about 0.45 of the radius. For a disc of
  // radius 10 at the origin it is at about (-2.5, -3.8).
  const double hx = cx + palette::kLightX * r * 0.45, hy = cy + palette::kLightY * r * 0.45;
  cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, r * 0.05, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// The caller's current path is discarded, so a shape that is to be drawn as well must be built
// again afterwards. The callback must balance its own saves and restores, and the target must be
// an image surface because its size and scale are read from it.
void Painter::Shadow(const std::function<void()>& shape, double dx, double dy, double blur,
                     double alpha, const Rgb& colour) const {
  // Build the shape on this context, take it as a path in device space, then fill it offset on
  // a mask as large as the target, blur the mask and paint the colour through it.
  cairo_save(cr);
  const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
  cairo_new_path(cr);
  shape();
  // The callback may choose another fill rule, such as even-odd for a shape with a hole, so the
  // rule is read after it has run and applied to the mask.
  const cairo_fill_rule_t shapeRule = cairo_get_fill_rule(cr);
  // With the identity matrix the copied path has the callback's transforms already applied. The
  // offset added on the mask therefore keeps its direction even when the context is rotated.
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, rule);
  cairo_restore(cr);

  // The mask has the target's device pixels; the blur radius is in device pixels too.
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  double scaleX = 1, scaleY = 1;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_set_device_scale(mask, scaleX, scaleY);
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, dx, dy);
  cairo_append_path(m, path);
  cairo_set_fill_rule(m, shapeRule);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  cairo_path_destroy(path);
  // Cairo must finish its drawing before the bytes are changed directly, and must be told of the
  // change afterwards.
  cairo_surface_flush(mask);
  // A blur of 2.0 gives lround(1.18) = 1 at scale 1 and lround(2.35) = 2 at scale 2, so the
  // softness roughly follows the scale.
  BlurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
            static_cast<int>(std::lround(blur * scaleX / 1.7)));
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  // The mask already matches the target's layout, so the caller's transform must not be applied to
  // it again. The caller's clip still limits the shadow.
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// Draws nothing and returns the logical size in whole pixels, whereas Text returns fractions, so
// the two can differ slightly for the same string.
TextExtent Painter::Measure(const std::string& text, const std::string& font) const {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  pango_font_description_free(desc);
  g_object_unref(layout);
  return {static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

TextExtent Painter::Text(const std::string& text, const std::string& font, double x, double y,
                         Align align, const Rgb& colour, double alpha, double strokeWidth) const {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double width = logical.width / double(PANGO_SCALE);
  const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
  double left = x;
  // For a width of 30 and x = 100, centring starts the text at 85 and right alignment at 70.
  if (align == Align::kCentre) left = x - width / 2;
  if (align == Align::kRight) left = x - width;
  cairo_save(cr);
  // Pango places the layout by its top-left corner, so the baseline distance is subtracted to put
  // the baseline at y.
  cairo_move_to(cr, left, y - baseline);
  Colour(colour, alpha);
  pango_cairo_show_layout(cr, layout);
  // The stroke is centred on the outline, so half its width falls outside the letters. The
  // returned size does not include it.
  if (strokeWidth > 0) {
    cairo_move_to(cr, left, y - baseline);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_width(cr, strokeWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  pango_font_description_free(desc);
  g_object_unref(layout);
  return {width, logical.height / double(PANGO_SCALE)};
}

}  // namespace zelk::skin
