/*
 * Paints the synthesizer's front panel with cairo and cuts two replacement pictures from it.
 * PanelArt::Plain works from back to front: metal, section frames, drive plate, keyboard strip,
 * the controls' fixed surroundings, name plate and, last, the printed text. Labelled copies that
 * result and tapes handwriting over the text, finding it again through the same anchors and fonts.
 * StereoCable and PanicPressed crop a finished panel and draw over the crop in panel coordinates.
 * Positions come largely from the PanelLayout tables. The helpers share one cairo context, so a
 * path, source or line setting left by one is seen by the next.
 */
#include "tools/skin/PanelArt.h"

#include "tools/skin/KnobArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zelk::skin {

namespace {

using namespace palette;

// Captions draws with this font and kLegendFont, and Labelled measures the same text with them to
// size the tape. Changing the font in just one of the two places could let printed text show past
// a strip's ends.
const char* const kCaptionFont = "DejaVu Sans Condensed Bold 8px";
const char* const kLegendFont = "DejaVu Sans Condensed Bold 7px";
const char* const kTitleFont = "DejaVu Sans Condensed Bold 8.5px";
const char* const kLabelFont = "DkgHandwriting Bold 11px";
// The handwriting is thin for its size: its strokes are traced once more to read at 75 %.
constexpr double kLabelStroke = 0.55;
const char* const kSyncFont = "DejaVu Sans Bold 7.5px";

// Only the sign counts: a negative value makes x the left end of the text, zero its middle and a
// positive value its right end.
Align AlignOf(int a) { return a < 0 ? Align::kLeft : a > 0 ? Align::kRight : Align::kCentre; }

// Where a control's caption baseline goes. A sideways caption reads upward, its baseline
// running up through (x, y) with the letters to its left.
struct Anchor {
  double x;
  double y;
  Align align;
  // Set for Place::kSide alone; the default lets the other anchors be written with three values.
  bool sideways = false;
};

// Runs the drawing with the anchor at the origin of a frame turned for sideways captions.
void AtAnchor(const Painter& p, const Anchor& a, const std::function<void(const Anchor&)>& draw) {
  // Level text needs no new frame, so the callback gets the anchor in panel coordinates.
  if (!a.sideways) {
    draw(a);
    return;
  }
  cairo_t* cr = p.Context();
  cairo_save(cr);
  // Moving first and turning second puts the pivot on the anchor. After the quarter turn the local
  // x axis runs up the page and the local y axis to the right, so ordinary text code writes
  // upward.
  cairo_translate(cr, a.x, a.y);
  cairo_rotate(cr, -M_PI / 2);
  // The callback must use the anchor it is handed, not the outer one: here the position is already
  // in the frame, and adding it again would throw the text far off. The alignment still applies,
  // now along the upward line.
  draw({0, 0, a.align});
  cairo_restore(cr);
}

// The sync knob is not counted, which has no effect on its text because its table row carries no
// caption.
bool IsKnob(Art a) {
  return a == Art::kTinyKnob || a == Art::kCapKnob || a == Art::kBigKnob || a == Art::kDriveKnob;
}

// Captions and Labelled both call this, so a handwritten label lands on the caption it replaces.
// For LFO1, a tiny knob in the box 37, 398, 53, 414 with its caption above, x is 45 and the
// baseline is 398 - 3.5 - 3.5 = 391.
Anchor CaptionAnchor(const ControlSpec& c) {
  const Box& b = c.box;
  // Knob ticks reach past the box: a tiny knob's longest end 7.5 + 4.6 = 12.1 from the centre,
  // while the box ends at 8. The gap keeps the caption off them.
  const double gap = IsKnob(c.art) ? 3.5 : 0.0;
  // Also the result for Place::kNone. The 2.8 lowers the baseline so that the letters, which stand
  // above it, look centred on the box.
  Anchor a{b.CentreX(), b.CentreY() + 2.8, Align::kCentre};
  switch (c.place) {
    case Place::kAbove:
      a = {b.CentreX(), b.top - 3.5 - gap, Align::kCentre};
      break;
    case Place::kBelow:
      // The text stands on its baseline, so below the box the distance has to include the height
      // of the letters, unlike the 3.5 used above it.
      a = {b.CentreX(), b.bottom + 8.5 + gap * 0.4, Align::kCentre};
      break;
    case Place::kLeft:
      a = {b.left - 3.0 - gap * 0.5, b.CentreY() + 2.8, Align::kRight};
      break;
    case Place::kRight:
      a = {b.right + 3.0 + gap * 0.5, b.CentreY() + 2.8, Align::kLeft};
      break;
    case Place::kSide:
      a = {b.left - 1.5, b.CentreY(), Align::kCentre, true};
      break;
    case Place::kNone:
      break;
  }
  // The table's nudges come last, so they shift the printed caption and its tape together.
  a.x += c.dx;
  a.y += c.dy;
  return a;
}

// The angle turns the slot, in radians; the slot runs through the centre, so adding half a turn
// changes nothing.
void Screw(const Painter& p, double x, double y, double angle) {
  cairo_t* cr = p.Context();
  p.Shadow([&]() { p.Circle(x, y, 3.6); }, 0.6, 1.0, 1.5, 0.6);
  p.Circle(x, y, 3.6);
  p.LitDisc(x, y, 3.6, Hex(0xb8bcc2), Hex(0x4d5156));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, x - std::cos(angle) * 2.8, y - std::sin(angle) * 2.8);
  cairo_line_to(cr, x + std::cos(angle) * 2.8, y + std::sin(angle) * 2.8);
  p.Colour(Hex(0x222427), 0.9);
  cairo_stroke(cr);
}

// A sunken dish under a knob: the knob image has no shadow of its own, so the panel carries it.
void KnobWell(const Painter& p, double cx, double cy, double r, int ticks, double sweep) {
  cairo_t* cr = p.Context();
  // The cap style is not put back, so later strokes on this context stay round-ended unless
  // something sets the style again.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < ticks; ++i) {
    // A lone tick goes to the middle of the sweep, which also avoids dividing by zero. Otherwise
    // the ticks run from fraction 0 to 1: with 11 ticks they are a tenth of the sweep apart.
    const double a = KnobArt::Angle(ticks > 1 ? double(i) / (ticks - 1) : 0.5, sweep);
    const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
    const double r0 = r + 1.8, r1 = r + (major ? 4.6 : 3.6);
    // Angle zero points straight up and grows clockwise, hence sine for x and minus cosine for y
    // on a page whose y axis points down.
    cairo_move_to(cr, cx + std::sin(a) * r0, cy - std::cos(a) * r0);
    cairo_line_to(cr, cx + std::sin(a) * r1, cy - std::cos(a) * r1);
    cairo_set_line_width(cr, major ? 1.1 : 0.8);
    p.Colour(kPrint, major ? 0.95 : 0.7);
    // Each tick is stroked by itself because one stroke has a single width and colour, and major
    // and minor ticks differ in both.
    cairo_stroke(cr);
  }
  p.Circle(cx, cy, r + 1.0);
  p.Colour(kWell, 0.85);
  cairo_fill(cr);
  p.Shadow([&]() { p.Circle(cx, cy, r); }, kShadowDx * 1.6, kShadowDy * 1.6, 2.5, 0.9);
  cairo_set_line_width(cr, 0.8);
  // Without a fresh path cairo_arc would first draw a line from any current point to the start of
  // the arc.
  cairo_new_path(cr);
  // With y pointing down, angles 0.2 to 0.8 pi pass under the centre, so this faint light follows
  // the lower rim of the dish.
  cairo_arc(cr, cx, cy, r + 1.2, 0.2, M_PI * 0.8);
  p.Colour(Rgb{1, 1, 1}, 0.12);
  cairo_stroke(cr);
}

// A slot for a slider cap, with its scale along both sides.
void SliderSlot(const Painter& p, const Box& b, bool horizontal, int ticks) {
  cairo_t* cr = p.Context();
  // The scale starts and ends this far inside the box, while the slot runs 3 further at both ends.
  // A filter envelope slider from 120 to 180 with 11 ticks gets its first at 126, its last at 174
  // and a step of 4.8.
  const double m = 6.0;
  if (!horizontal) {
    const double x = b.CentreX();
    p.RoundedRect(x - 2, b.top + m - 3, 4, b.Height() - 2 * m + 6, 2);
    p.Colour(Hex(0x08090a));
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    // A light line just past the slot's lower end, which lies at bottom - m + 3, makes the slot
    // look cut into the metal.
    cairo_move_to(cr, x - 1.6, b.bottom - m + 3.2);
    cairo_line_to(cr, x + 1.6, b.bottom - m + 3.2);
    p.Colour(Rgb{1, 1, 1}, 0.2);
    cairo_stroke(cr);
    for (int i = 0; i < ticks; ++i) {
      // Dividing by ticks - 1 needs at least two ticks; the calls in Control pass 3, 5 or 11.
      const double y = b.top + m + i * (b.Height() - 2 * m) / (ticks - 1);
      // An even count has no middle tick, so only an odd one gets a long mark there.
      const bool major = i == 0 || i == ticks - 1 || (ticks % 2 == 1 && i == ticks / 2);
      // Short ticks a pixel inside the box, so neighbouring sliders' scales stay apart.
      const double len = major ? 2.6 : 1.6;
      cairo_move_to(cr, b.left + 0.5, y);
      cairo_line_to(cr, b.left + 0.5 + len, y);
      cairo_move_to(cr, b.right - 0.5, y);
      cairo_line_to(cr, b.right - 0.5 - len, y);
      cairo_set_line_width(cr, major ? 1.0 : 0.7);
      p.Colour(kPrint, major ? 0.9 : 0.6);
      cairo_stroke(cr);
    }
    return;
  }
  const double y = b.CentreY();
  p.RoundedRect(b.left + m - 3, y - 2, b.Width() - 2 * m + 6, 4, 2);
  p.Colour(Hex(0x08090a));
  cairo_fill(cr);
  for (int i = 0; i < ticks; ++i) {
    // For the detune slider, 169 to 237 wide with 11 ticks, this gives 175 to 231 in steps of 5.6.
    // The legends -50, 0 and +50 stand at x 175, 203 and 231, so moving the box means moving them
    // too.
    const double x = b.left + m + i * (b.Width() - 2 * m) / (ticks - 1);
    const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
    // In this direction the scale is printed along the top edge alone.
    cairo_move_to(cr, x, b.top - 0.5);
    cairo_line_to(cr, x, b.top - 0.5 + (major ? 3.5 : 2.2));
    cairo_set_line_width(cr, major ? 1.0 : 0.7);
    p.Colour(kPrint, major ? 0.9 : 0.6);
    cairo_stroke(cr);
  }
}

// Draws a sunken area in three layers: a dark floor, a shadow falling inward from its edges and a
// light line under the lower edge. It paints over whatever lies there, so the contents of the
// recess must be drawn afterwards.
void Recess(const Painter& p, double x, double y, double w, double h, double r) {
  cairo_t* cr = p.Context();
  p.RoundedRect(x, y, w, h, r);
  p.Colour(kWell, 0.9);
  cairo_fill(cr);
  cairo_save(cr);
  p.RoundedRect(x, y, w, h, r);
  // The shadow's shape reaches 20 beyond the recess, and this clip keeps it off the surrounding
  // metal.
  cairo_clip(cr);
  p.Shadow(
      [&]() {
        // The big rectangle with a rounded hole in it makes a frame, and the shadow of that frame
        // creeps in from the edges. The hole is shifted right and down, so the shadow is deeper at
        // the top and left, as under light from the upper left.
        cairo_rectangle(cr, x - 20, y - 20, w + 40, h + 40);
        p.RoundedRect(x + 1.2, y + 1.6, w - 1.2, h - 1.2, r);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      },
      0, 0, 2.0, 0.8);
  cairo_restore(cr);
  // The even-odd rule belongs to the context, not to the path; resetting it here means later fills
  // use the winding rule whatever the caller had set.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, x + r, y + h + 0.4);
  cairo_line_to(cr, x + w - r, y + h + 0.4);
  p.Colour(Rgb{1, 1, 1}, 0.14);
  cairo_stroke(cr);
}

// An unlit lamp: chrome bezel and a dark tinted lens, at the centre of the light's picture.
void Lamp(const Painter& p, const Box& b, const Rgb& tint) {
  cairo_t* cr = p.Context();
  // The lamp fills only a small part of its box. Voice light boxes are 32 wide but just 15 apart,
  // so they overlap, while the bezels, 9.2 across, stay 5.8 clear of one another.
  const double cx = b.left + 15.0, cy = b.top + 15.5;
  p.Shadow([&]() { p.Circle(cx, cy, 4.6); }, 0.7, 1.1, 1.5, 0.7);
  p.Circle(cx, cy, 4.6);
  p.LitDisc(cx, cy, 4.6, Hex(0xa7abb0), Hex(0x3a3d41));
  cairo_fill(cr);
  p.Circle(cx, cy, 3.2);
  // The inner circle sits up and to the left of the lens centre, which places the bright spot
  // there and lets the colour darken towards the rim.
  cairo_pattern_t* lens = cairo_pattern_create_radial(cx - 1, cy - 1.2, 0.3, cx, cy, 3.3);
  const Rgb lit = tint.Scaled(0.55), dark = tint.Scaled(0.16);
  cairo_pattern_add_color_stop_rgb(lens, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(lens, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, lens);
  cairo_fill(cr);
  // The context keeps its own reference to a source pattern, so this gives up just the one created
  // here.
  cairo_pattern_destroy(lens);
  p.Circle(cx - 1.1, cy - 1.3, 0.9);
  p.Colour(Rgb{1, 1, 1}, 0.45);
  cairo_fill(cr);
}

// Draws the switch in panel coordinates at its fixed box. Control uses it for the raised state,
// PanicPressed for the held one.
void PanicButton(const Painter& p, bool pressed) {
  cairo_t* cr = p.Context();
  const Box b = PanelLayout::kPanicSwitch;
  // Pressing moves the cap down by 1, from 1.5 to 2.5 below the top of the box. At 15 high it then
  // ends at 17.5, still inside the recess of 18.5.
  const double x = b.left + 4, y = b.top + 1.5 + (pressed ? 1.0 : 0.0), w = b.Width() - 8, h = 15.0;
  // The recess comes first in both states. In the pressed picture it darkens the raised cap
  // already present in the crop before the lowered cap is drawn.
  Recess(p, b.left + 2, b.top, b.Width() - 4, 18.5, 3);
  if (!pressed) p.Shadow([&]() { p.RoundedRect(x, y, w, h, 2.5); }, 0.8, 1.6, 2.0, 0.8);
  p.RoundedRect(x, y, w, h, 2.5);
  const Rgb red = pressed ? Hex(0x8e1414) : Hex(0xc8201c);
  p.VerticalGradient(y, red.Scaled(pressed ? 1.0 : 1.25), y + h, red.Scaled(0.6));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.8);
  p.RoundedRect(x + 0.4, y + 0.4, w - 0.8, h - 0.8, 2.2);
  p.Colour(Rgb{1, 1, 1}, pressed ? 0.08 : 0.3);
  cairo_stroke(cr);
  p.Text("!", "DejaVu Sans Bold 9px", b.CentreX(), y + 11, Align::kCentre, Rgb{1, 0.92, 0.85},
         pressed ? 0.6 : 0.9);
}

// The centre is fixed in panel coordinates and must agree with Cable, whose metal sleeve ends at x
// 242, inside the hole that spans 240 to 246.
void JackSocket(const Painter& p) {
  cairo_t* cr = p.Context();
  const double cx = 243, cy = 8;
  p.Shadow([&]() { p.Circle(cx, cy, 6.2); }, 0.7, 1.1, 1.5, 0.7);
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Corners lie 60 degrees apart starting at 30, so the nut stands on a point: its top and
    // bottom corners are at y 1.4 and 14.6, inside the 16 high cable picture.
    const double a = M_PI / 6 + i * M_PI / 3;
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * 6.6, cy + std::sin(a) * 6.6);
    else
      cairo_line_to(cr, cx + std::cos(a) * 6.6, cy + std::sin(a) * 6.6);
  }
  cairo_close_path(cr);
  p.LitDisc(cx, cy, 6.6, Hex(0xc9cdd2), Hex(0x555a60));
  cairo_fill(cr);
  p.Circle(cx, cy, 3.0);
  p.Colour(Hex(0x050505));
  cairo_fill(cr);
}

// A coiled red cable running in from the left edge to a plug in the socket.
void Cable(const Painter& p) {
  cairo_t* cr = p.Context();
  // The coil starts at 78, just left of the cable picture's edge at 80, so the crop cuts it and it
  // seems to come in from outside.
  const double y = 7.5, x0 = 78, x1 = 214;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Builds just the near or just the far halves of the turns. They need separate strokes so that
  // the dark far halves can be laid down first and the bright near ones cross over them.
  auto coil = [&](bool front) {
    cairo_new_path(cr);
    const int turns = 22;
    for (int i = 0; i < turns; ++i) {
      // One turn takes 136 / 22, about 6.18. The first runs from t0 = 78 over t1 = 81.09 to t2 =
      // 84.18; its near half climbs from t0, its far half drops to t2, where the next turn begins,
      // so the wire looks unbroken.
      const double t0 = x0 + (x1 - x0) * i / turns, t1 = x0 + (x1 - x0) * (i + 0.5) / turns;
      const double t2 = x0 + (x1 - x0) * (i + 1) / turns;
      if (front) {
        cairo_move_to(cr, t0, y + 5.2);
        cairo_curve_to(cr, t0 + 1.2, y - 5.5, t1 + 1.5, y - 6.0, t1 + 1.4, y - 4.8);
      } else {
        cairo_move_to(cr, t1 + 1.4, y - 4.8);
        cairo_curve_to(cr, t1 + 2.0, y + 5.5, t2 - 0.6, y + 6.0, t2, y + 5.2);
      }
    }
  };
  // Two plain rectangles stand in for coil and plug here, giving one even shadow rather than one
  // for each turn.
  p.Shadow(
      [&]() {
        cairo_rectangle(cr, x0, y - 5, x1 - x0, 11);
        cairo_rectangle(cr, x1, y - 3.8, 22, 7.6);
      },
      1.0, 2.2, 2.5, 0.6);
  cairo_set_line_width(cr, 2.4);
  coil(false);
  p.Colour(kCable.Scaled(0.45));
  cairo_stroke(cr);
  coil(true);
  p.Colour(kCable.Scaled(0.85));
  cairo_set_line_width(cr, 2.6);
  // Keeping the path lets the thin highlight below follow the same curves on top of the wide
  // stroke.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 0.9);
  p.Colour(Hex(0xff8a80), 0.55);
  cairo_stroke(cr);
  // Straight lead into a moulded plug, then the metal sleeve into the socket.
  cairo_move_to(cr, x1 - 1, y + 0.5);
  cairo_line_to(cr, x1 + 6, y + 0.5);
  cairo_set_line_width(cr, 2.8);
  p.Colour(kCable);
  cairo_stroke(cr);
  p.RoundedRect(x1 + 5, y - 3.8, 16, 8.6, 2.5);
  p.VerticalGradient(y - 3.8, Hex(0xd8362e), y + 4.8, Hex(0x6e0c0c));
  cairo_fill(cr);
  // Cuts five grip grooves, at 222, 224.4, 226.8, 229.2 and 231.6, into a plug that spans 219 to
  // 235.
  for (double gx = x1 + 8; gx < x1 + 19; gx += 2.4) {
    cairo_move_to(cr, gx, y - 3.2);
    cairo_line_to(cr, gx, y + 4.2);
  }
  cairo_set_line_width(cr, 0.7);
  p.Colour(Rgb{0, 0, 0}, 0.35);
  cairo_stroke(cr);
  cairo_rectangle(cr, x1 + 21, y - 2.6, 7, 6.2);
  p.VerticalGradient(y - 2.6, Hex(0xe4e6e8), y + 3.6, Hex(0x6a6e73));
  cairo_fill(cr);
}

// One strip of masking tape with torn ends, slightly askew.
void Tape(const Painter& p, double x0, double x1, double top, double bottom, double angle) {
  cairo_t* cr = p.Context();
  const double cx = (x0 + x1) / 2, cy = (top + bottom) / 2;
  cairo_save(cr);
  // Move, turn and move back: the strip pivots about its own centre while the code below keeps
  // using panel coordinates.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -cx, -cy);
  auto shape = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x1, top);
    // Walks down the right end, stepping out by 0.9 and in by 0.5 in turn, which gives the torn
    // edge; the second loop does the same up the left end.
    for (int i = 1; i <= 6; ++i) {
      const double t = top + (bottom - top) * i / 6;
      cairo_line_to(cr, x1 + ((i % 2) ? 0.9 : -0.5), t);
    }
    cairo_line_to(cr, x0, bottom);
    for (int i = 5; i >= 0; --i) {
      const double t = top + (bottom - top) * i / 6;
      cairo_line_to(cr, x0 + ((i % 2) ? -0.9 : 0.5), t);
    }
    cairo_close_path(cr);
  };
  p.Shadow(shape, 0.6, 1.0, 1.5, 0.45);
  // The shadow took the outline as a function, so it is traced again to give the fill its path.
  shape();
  p.VerticalGradient(top, kTape, bottom, kTape.Scaled(0.93));
  cairo_fill(cr);
  // The tilt ends here. Labelled writes after this call, so the handwriting stays level on a
  // crooked strip.
  cairo_restore(cr);
}

}  // namespace

// Covers the area above the keyboard strip. The gradient fills it completely, so this has to run
// before anything else is drawn on the panel.
void PanelArt::Background(const Painter& p) const {
  cairo_t* cr = p.Context();
  const int kt = PanelLayout::kKeyboardTop;
  cairo_rectangle(cr, 0, 0, PanelLayout::kWidth, kt);
  p.VerticalGradient(0, kPanelTop, kt, kPanelBottom);
  cairo_fill(cr);
  // Fine horizontal brushing, faint enough to stay quiet at 75 %.
  std::mt19937 rng(1234);
  // The generator's sequence is fixed by its seed, so the brushing repeats from run to run. How
  // the distribution maps it to numbers is up to the standard library, so another library may give
  // other streaks.
  std::uniform_real_distribution<double> u(0, 1);
  cairo_set_line_width(cr, 1.0);
  for (int y = 0; y < kt; ++y) {
    for (int seg = 0; seg < 3; ++seg) {
      const double x = u(rng) * PanelLayout::kWidth, len = 80 + u(rng) * 300;
      // Half a pixel down, a line of width 1 covers exactly one pixel row instead of smearing over
      // two. Streaks that start near the right edge simply run off the surface.
      cairo_move_to(cr, x, y + 0.5);
      cairo_line_to(cr, x + len, y + 0.5);
      p.Colour(u(rng) > 0.5 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.012 + u(rng) * 0.012);
      cairo_stroke(cr);
    }
  }
  // Lit top edge and a dark lip where the top panel meets the keyboard strip.
  cairo_rectangle(cr, 0, 0, PanelLayout::kWidth, 1);
  p.Colour(Rgb{1, 1, 1}, 0.16);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, 1, kt);
  p.Colour(Rgb{1, 1, 1}, 0.08);
  cairo_fill(cr);
  cairo_rectangle(cr, PanelLayout::kWidth - 1, 0, 1, kt);
  p.Colour(Rgb{0, 0, 0}, 0.3);
  cairo_fill(cr);
  // The top panel's own lower edge, so the views without keyboard end on a finished edge.
  cairo_rectangle(cr, 0, kt - 2, PanelLayout::kWidth, 1);
  p.Colour(Rgb{1, 1, 1}, 0.07);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kt - 1, PanelLayout::kWidth, 1);
  p.Colour(Rgb{0, 0, 0}, 0.55);
  cairo_fill(cr);
  // Position and slot angle of the four screws. The upper right one sits at y 88 because at y 9 it
  // would run into the panic switch, whose box reaches x 991.
  for (auto [x, y, a] :
       {std::tuple{9.0, 9.0, 0.4}, {9.0, 339.0, 1.1}, {991.0, 339.0, 2.0}, {991.0, 88.0, 0.8}}) {
    Screw(p, x, y, a);
  }
}

void PanelArt::KeyboardStrip(const Painter& p) const {
  cairo_t* cr = p.Context();
  const int kt = PanelLayout::kKeyboardTop;
  // The strip is a step lower than the top panel: darker metal with the keybed in it.
  cairo_rectangle(cr, 0, kt, PanelLayout::kWidth, PanelLayout::kHeight - kt);
  p.VerticalGradient(kt, Hex(0x2a2c30), PanelLayout::kHeight, Hex(0x1e1f22));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kt, PanelLayout::kWidth, 3);
  cairo_pattern_t* lip = cairo_pattern_create_linear(0, kt, 0, kt + 3);
  cairo_pattern_add_color_stop_rgba(lip, 0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(lip, 1, 0, 0, 0, 0);
  cairo_set_source(cr, lip);
  cairo_fill(cr);
  cairo_pattern_destroy(lip);
  // Keybed opening with its felt strip along the back.
  Recess(p, 207, 350, 773, 172, 3);
  // The floor leaves 3 of the recess visible at the left, top and right and 1 at the bottom, so
  // the sunken rim still shows around the keys.
  cairo_rectangle(cr, 210, 353, 767, 168);
  p.Colour(kKeybed);
  cairo_fill(cr);
  cairo_rectangle(cr, 210, 352.5, 767, 5);
  p.VerticalGradient(352.5, Hex(0x5e1216), 357.5, Hex(0x30080a));
  cairo_fill(cr);
  // The keys go over the felt but under the rail's shadow, which has to darken their far ends.
  keys.DrawPressedKeys(p);
  // The back rail's shadow across the ends of the keys.
  cairo_rectangle(cr, 210, 357, 767, 6);
  cairo_pattern_t* rail = cairo_pattern_create_linear(0, 357, 0, 363);
  cairo_pattern_add_color_stop_rgba(rail, 0, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(rail, 1, 0, 0, 0, 0);
  cairo_set_source(cr, rail);
  cairo_fill(cr);
  cairo_pattern_destroy(rail);
  Screw(p, 9, 515, 0.3);
  Screw(p, 991, 515, 1.6);
}

// Draws the shaded area, the rounded frame with a gap for the title, and the title. The outline's
// first point places the title. Neighbouring points must differ, since their distance is a
// divisor, and corners must be right angles for the rounding to fit.
void PanelArt::Section(const Painter& p, const SectionSpec& s) const {
  cairo_t* cr = p.Context();
  const std::vector<OutlinePoint>& pts = s.outline;
  const std::size_t n = pts.size();
  auto outline = [&]() {
    // Starts a new piece so that the first arc is not joined to an earlier point. The arcs that
    // follow are joined by straight lines, which form the sides.
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
      // Adding n before subtracting keeps the unsigned index from wrapping below zero; the first
      // point's predecessor is the last one.
      const OutlinePoint& a = pts[(i + n - 1) % n];
      const OutlinePoint& v = pts[i];
      const OutlinePoint& b = pts[(i + 1) % n];
      const double inLength = std::hypot(v.x - a.x, v.y - a.y);
      const double outLength = std::hypot(b.x - v.x, b.y - v.y);
      const double ix = (v.x - a.x) / inLength, iy = (v.y - a.y) / inLength;
      const double ox = (b.x - v.x) / outLength, oy = (b.y - v.y) / outLength;
      // A short step gets smaller corners, so that its two corners meet.
      const double k = std::min({4.0, inLength / 2, outLength / 2});
      // Steps back along the incoming side and on along the outgoing one. For the corner 92.5,
      // 24.5 of the VOICES box the directions are up and right and k is 4, so the arc's centre is
      // 96.5, 28.5 and the arc runs from 92.5, 28.5 to 96.5, 24.5.
      const double cx = v.x - ix * k + ox * k, cy = v.y - iy * k + oy * k;
      const double a0 = std::atan2(v.y - iy * k - cy, v.x - ix * k - cx);
      const double a1 = std::atan2(v.y + oy * k - cy, v.x + ox * k - cx);
      // A positive cross product is a clockwise turn on the y-down page, where cairo_arc's growing
      // angles take the short way. Inward steps turn the other way; cairo_arc there would sweep
      // three quarters of a circle.
      if (ix * oy - iy * ox > 0) {
        cairo_arc(cr, cx, cy, k, a0, a1);
      } else {
        cairo_arc_negative(cr, cx, cy, k, a0, a1);
      }
    }
    cairo_close_path(cr);
  };
  const Box& glow = PanelLayout::kDriveGlow;
  // Nothing of a section reaches into the drive halo's picture.
  auto clipOut = [&](const std::function<void()>& alsoOut) {
    // Under the even-odd rule the page counts once and a hole twice, which shuts the hole out. A
    // spot in both holes would count three times and be drawn again, so a title gap must not
    // overlap the halo.
    cairo_rectangle(cr, 0, 0, PanelLayout::kWidth, PanelLayout::kHeight);
    cairo_rectangle(cr, glow.left, glow.top, glow.Width(), glow.Height());
    alsoOut();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  };
  cairo_save(cr);
  clipOut([]() {});
  outline();
  p.Colour(kPanelSection, 0.35);
  cairo_fill(cr);
  // Clips can only shrink, so the shade's clip is dropped before the frame sets its own with the
  // title gap.
  cairo_restore(cr);
  const OutlinePoint corner = pts.front();
  // Zero or less means the usual place, 9.5 right of the first point. A frame whose title would
  // meet the drive halo gives its own value.
  const double titleLeft = s.titleLeft > 0 ? s.titleLeft : corner.x + 9.5;
  const TextExtent t = p.Measure(s.title, kTitleFont);
  cairo_save(cr);
  // Breaks the frame line with 3 to spare at both ends of the title.
  clipOut([&]() { cairo_rectangle(cr, titleLeft - 3, corner.y - 6.5, t.width + 6, 12); });
  outline();
  cairo_set_line_width(cr, 1.0);
  p.Colour(kLine, 0.75);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Written after the restore, because the clip for the frame shuts out exactly this spot.
  p.Text(s.title, kTitleFont, titleLeft, corner.y + 3, Align::kLeft, kAccent);
}

namespace {

// The drive knob's own plate, bridging the filter and output sections inside the halo's
// picture, clear of its edges.
void DrivePlate(const Painter& p) {
  cairo_t* cr = p.Context();
  const Box& g = PanelLayout::kDriveGlow;
  // The sections' shade, which stops at the halo's edge, continues under the plate.
  cairo_rectangle(cr, g.left, g.top, g.Width(), g.Height());
  p.Colour(kPanelSection, 0.35);
  cairo_fill(cr);
  // The plate stays 4.5 inside the halo's box on all sides, so its outline does not touch the
  // picture's edges.
  p.RoundedRect(g.left + 4.5, g.top + 4.5, g.Width() - 9, g.Height() - 9, 6);
  p.Colour(kPanelSection, 0.3);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  p.Colour(kLine, 0.45);
  cairo_stroke(cr);
}

}  // namespace

// Draws what stays put on the panel beneath or around a control: wells, slots, recesses, unlit
// lamps and marks. Some cases ignore the box: the panic switch and the jack socket are drawn at
// their own fixed places.
void PanelArt::Control(const Painter& p, const ControlSpec& c) const {
  cairo_t* cr = p.Context();
  const Box& b = c.box;
  switch (c.art) {
    case Art::kTinyKnob:
      KnobWell(p, b.CentreX(), b.CentreY(), 7.5, 11, KnobArt::kSweepDegrees);
      break;
    case Art::kCapKnob:
      KnobWell(p, b.CentreX(), b.CentreY(), 11.4, 11, KnobArt::kSweepDegrees);
      break;
    case Art::kBigKnob:
    case Art::kDriveKnob:
      KnobWell(p, b.CentreX(), b.CentreY(), 17.3, 11, KnobArt::kSweepDegrees);
      break;
    case Art::kSyncKnob: {
      static const char* const beats[] = {"OFF",    "2",      "1\u00bd", "1\u2153", "1",
                                          "\u00be", "\u2154", "\u00bd",  "\u2153",  "\u00bc"};
      // Ten ticks and ten numerals use the same fractions i / 9 over the same sweep, so the
      // numerals line up with the ticks; a new entry in the list means changing the counts as
      // well.
      const double cx = b.CentreX(), cy = b.CentreY();
      KnobWell(p, cx, cy, 11.5, 10, 270.0);
      for (int i = 0; i < 10; ++i) {
        const double a = KnobArt::Angle(i / 9.0, 270.0), r = 25.0;
        // The numerals sit on an ellipse, 28 wide and 25 high from the centre, which gives them
        // more room at the sides.
        p.Text(beats[i], kSyncFont, cx + std::sin(a) * r * 1.12, cy - std::cos(a) * r + 2.8,
               Align::kCentre, kPrint, 0.92);
      }
      break;
    }
    case Art::kSemitoneSlider:
      SliderSlot(p, b, false, 5);
      break;
    case Art::kFilterEnvSlider:
    case Art::kAmpEnvSlider:
      SliderSlot(p, b, false, 11);
      break;
    case Art::kModSourceSlider:
      SliderSlot(p, b, false, 5);
      break;
    case Art::kFilterTypeSlider:
      SliderSlot(p, b, false, 3);
      break;
    case Art::kFineSlider:
      SliderSlot(p, b, true, 11);
      break;
    case Art::kShapeSwitch: {
      Recess(p, b.left + 3, b.top - 0.5, b.Width() - 6, b.Height() + 1, 3.5);
      // Pulse above (on), saw below (off).
      const double x = b.right + 2.5;
      cairo_set_line_width(cr, 1.0);
      cairo_move_to(cr, x, b.top + 9);
      cairo_line_to(cr, x + 2, b.top + 9);
      cairo_line_to(cr, x + 2, b.top + 4);
      cairo_line_to(cr, x + 5, b.top + 4);
      cairo_line_to(cr, x + 5, b.top + 9);
      cairo_line_to(cr, x + 7, b.top + 9);
      cairo_move_to(cr, x, b.bottom - 4);
      cairo_line_to(cr, x + 3.5, b.bottom - 9);
      cairo_line_to(cr, x + 3.5, b.bottom - 4);
      cairo_line_to(cr, x + 7, b.bottom - 9);
      p.Colour(kPrint, 0.9);
      cairo_stroke(cr);
      break;
    }
    case Art::kSyncSwitch:
      Recess(p, b.left + 3, b.top - 0.5, b.Width() - 6, b.Height() + 1, 3.5);
      break;
    case Art::kStereoSwitch: {
      Recess(p, b.left + 3, b.top - 0.5, b.Width() - 6, b.Height() + 1, 3.5);
      p.Text("ON", kLegendFont, b.right + 2, b.top + 8, Align::kLeft, kPrintDim);
      break;
    }
    case Art::kToggle:
      Recess(p, b.left - 0.5, b.top - 0.5, b.Width() + 1, b.Height() + 1, 3);
      break;
    case Art::kModeColumn:
      Recess(p, b.left + 0.5, b.top - 1, b.Width() - 1, b.Height() + 1, 3);
      break;
    case Art::kPitchWheel:
    case Art::kModWheel: {
      Recess(p, b.left - 3, b.top - 3, b.Width() + 6, b.Height() + 6, 4);
      cairo_set_line_width(cr, 1.0);
      // Centre detent mark for the pitch wheel, a scale for the modulation wheel.
      if (c.art == Art::kPitchWheel) {
        cairo_move_to(cr, b.left - 6, b.CentreY());
        cairo_line_to(cr, b.left - 3.5, b.CentreY());
      } else {
        for (int i = 0; i < 5; ++i) {
          // Counts up from the bottom: for the box from 385 to 480 the marks run from 474 to 391
          // in steps of 20.75, with the two end marks longer.
          const double y = b.bottom - 6 - i * (b.Height() - 12) / 4.0;
          cairo_move_to(cr, b.right + 3.5, y);
          cairo_line_to(cr, b.right + 3.5 + (i == 0 || i == 4 ? 3 : 2), y);
        }
      }
      p.Colour(kPrint, 0.8);
      cairo_stroke(cr);
      break;
    }
    case Art::kRedLight:
      Lamp(p, b, kLedRed);
      break;
    case Art::kGreenLight:
      Lamp(p, b, kLedGreen);
      break;
    case Art::kYellowLight:
      Lamp(p, b, kLedYellow);
      break;
    case Art::kVersionDigits: {
      p.RoundedRect(b.left - 3, b.top - 2.5, b.Width() + 5, b.Height() + 5, 1.5);
      p.Colour(Hex(0x0b0b0c));
      cairo_fill(cr);
      break;
    }
    case Art::kPanicSwitch:
      PanicButton(p, false);
      break;
    case Art::kStereoCable:
      // Only the socket belongs to the panel; the cable exists solely in the picture made by
      // StereoCable.
      JackSocket(p);
      break;
    case Art::kViewSelector:
      // Inside the widget box: scaled to 75 % it stays under the full-size selector.
      Recess(p, b.left, b.top, b.Width(), b.Height(), 3);
      break;
    case Art::kPanelSwitch: {
      // A little enamel badge: the spot that swaps the printed captions for the labels.
      const double cx = b.CentreX(), cy = b.CentreY();
      p.Shadow([&]() { p.RoundedRect(cx - 11, cy - 7, 22, 14, 3); }, 0.8, 1.3, 1.8, 0.7);
      p.RoundedRect(cx - 11, cy - 7, 22, 14, 3);
      p.VerticalGradient(cy - 7, Hex(0xe2ddd0), cy + 7, Hex(0xa9a496));
      cairo_fill(cr);
      p.RoundedRect(cx - 9.5, cy - 5.5, 19, 11, 2);
      p.Colour(Hex(0x23252a));
      cairo_fill(cr);
      p.Text("Aa", "DejaVu Serif Bold Italic 8px", cx, cy + 3, Align::kCentre, kTape);
      break;
    }
    // Nothing is drawn for these. The switch has no default, so a compiler that checks enum
    // switches can point out a new kind that lacks a case.
    case Art::kManualLink:
    case Art::kClutter:
      break;
  }
}

void PanelArt::Header(const Painter& p) const {
  cairo_t* cr = p.Context();
  // Name plate under the manual link.
  const double cx = 495;
  cairo_set_line_width(cr, 1.0);
  // Three lines on both sides, at 9.5, 13.5 and 17.5, leave the span from 443 to 547 free for the
  // name.
  for (int i = 0; i < 3; ++i) {
    const double y = 9.5 + i * 4;
    cairo_move_to(cr, 345, y);
    cairo_line_to(cr, cx - 52, y);
    cairo_move_to(cr, cx + 52, y);
    cairo_line_to(cr, 648, y);
  }
  p.Colour(kAccent, 0.8);
  cairo_stroke(cr);
  p.Text("ZELK", "DejaVu Sans Bold Oblique 20px", cx + 1, 26, Align::kCentre, Rgb{0, 0, 0}, 0.5);
  p.Text("ZELK", "DejaVu Sans Bold Oblique 20px", cx, 25, Align::kCentre, kPrint);
  // Model line at the top right.
  p.Text("SIXTEEN VOICE", "DejaVu Sans Condensed Bold 9px", 990, 49, Align::kRight, kPrint);
  p.Text("POLYPHONIC SYNTHESIZER", "DejaVu Sans Condensed Bold 7px", 990, 58, Align::kRight,
         kAccent);
}

// Runs after the controls have been drawn, since wells and recesses would otherwise paint over
// nearby text.
void PanelArt::Captions(const Painter& p) const {
  for (const ControlSpec& c : PanelLayout::Controls()) {
    // A null caption marks a control without text. Legends have no such test, so their text must
    // be set.
    if (!c.caption) continue;
    AtAnchor(p, CaptionAnchor(c),
             [&](const Anchor& a) { p.Text(c.caption, kCaptionFont, a.x, a.y, a.align, kPrint); });
  }
  for (const LegendSpec& l : PanelLayout::Legends()) {
    p.Text(l.text, kLegendFont, l.x, l.y, AlignOf(l.align), kPrint, 0.92);
  }
}

Surface PanelArt::Plain() const {
  Surface panel(PanelLayout::kWidth, PanelLayout::kHeight);
  const Painter p(panel.Context());
  Background(p);
  for (const SectionSpec& s : PanelLayout::Sections()) Section(p, s);
  // Needs the sections beneath it and has to precede the controls, because the drive knob's well
  // lies on this plate.
  DrivePlate(p);
  KeyboardStrip(p);
  for (const ControlSpec& c : PanelLayout::Controls()) Control(p, c);
  Header(p);
  Captions(p);
  return panel;
}

Surface PanelArt::Labelled(const Surface& plain) const {
  // Works on a copy, so the caller's plain panel stays as it was.
  Surface panel = plain.Crop(0, 0, plain.Width(), plain.Height());
  const Painter p(panel.Context());
  // Every label: its text, where it goes and which printed text it must hide, the cover's ends
  // measured from the anchor along the line of text.
  struct Label {
    std::string text;
    Anchor anchor;
    double coverLeft;
    double coverRight;
    int tape;
  };
  std::vector<Label> labels;
  auto add = [&](const char* text, const char* printed, const char* font, Anchor a, int tape) {
    // The strip takes the wider of the two texts, so a short word still hides a long caption. With
    // 30 and 20, centred, it runs from -17.5 to 17.5; aligned right, from -32.5 to 2.5.
    const double lw = p.Measure(text, kLabelFont).width, pw = p.Measure(printed, font).width;
    const double w = std::max(lw, pw);
    double left = -w / 2;
    if (a.align == Align::kLeft) left = 0;
    if (a.align == Align::kRight) left = -w;
    labels.push_back({text, a, left - 2.5, left + w + 2.5, tape});
  };
  for (const ControlSpec& c : PanelLayout::Controls()) {
    // A label needs a caption to cover; a control with only one of the two keeps its plain look.
    if (c.caption && c.label) add(c.label, c.caption, kCaptionFont, CaptionAnchor(c), c.tape);
  }
  for (const LegendSpec& l : PanelLayout::Legends()) {
    if (l.label) add(l.label, l.text, kLegendFont, {l.x, l.y, AlignOf(l.align)}, l.tape);
  }
  // Labels that share a tape number go on one strip; the others get a strip each. A strip of
  // three or more labels is written on two staggered lines, since the words are wider than the
  // controls are apart.
  constexpr double kAscent = 8.6, kDescent = 4.0, kUp = 6.0, kDown = 2.5;
  // Angles are drawn in table order for single labels, then by tape number for shared strips.
  // Adding or removing a label therefore changes the tilt of those after it.
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> tilt(-0.035, 0.035);
  // Holds pointers into labels, so nothing may be added to that vector from here on: growing it
  // could move the elements.
  std::map<int, std::vector<Label*>> groups;
  for (Label& l : labels) {
    if (l.tape == 0) {
      const double angle = tilt(rng);
      AtAnchor(p, l.anchor, [&](const Anchor& a) {
        Tape(p, a.x + l.coverLeft, a.x + l.coverRight, a.y - kAscent, a.y + kDescent, angle);
        p.Text(l.text, kLabelFont, a.x, a.y + 0.5, a.align, kInk, 1.0, kLabelStroke);
      });
    } else {
      // Shared strips skip AtAnchor and are laid out level, so a sideways caption must keep tape
      // number 0.
      groups[l.tape].push_back(&l);
    }
  }
  for (auto& [tape, members] : groups) {
    // Table order is not left to right: strip 3 is listed S, H, A, D, R. Sorting gives H, A, D, S,
    // R, so that neighbours on the panel alternate between the lines.
    std::sort(members.begin(), members.end(),
              [](const Label* a, const Label* b) { return a->anchor.x < b->anchor.x; });
    double left = members.front()->anchor.x + members.front()->coverLeft;
    double right = members.front()->anchor.x + members.front()->coverRight;
    double baseline = members.front()->anchor.y;
    for (const Label* l : members) {
      left = std::min(left, l->anchor.x + l->coverLeft);
      right = std::max(right, l->anchor.x + l->coverRight);
      baseline = std::max(baseline, l->anchor.y);
    }
    const bool twoLines = members.size() >= 3;
    // Strip 3 has its printed baseline at 116.5, so it covers 101.9 to 123 and its two lines of
    // writing are based on 110.5 and 119, before the half pixel added below.
    const double top = baseline - kAscent - (twoLines ? kUp : 0),
                 bottom = baseline + kDescent + (twoLines ? kDown : 0);
    // The smaller tilt, at most 0.014, suits long strips: the same angle lifts their ends further
    // and could bare the printed text.
    Tape(p, left, right, top, bottom, tilt(rng) * 0.4);
    for (std::size_t i = 0; i < members.size(); ++i) {
      const double y = twoLines ? (i % 2 ? baseline + kDown : baseline - kUp) : baseline;
      p.Text(members[i]->text, kLabelFont, members[i]->anchor.x, y + 0.5, members[i]->anchor.align,
             kInk, 1.0, kLabelStroke);
    }
  }
  return panel;
}

// The panel passed in shows through around the cable, so the plain and the labelled panel need a
// picture each.
Surface PanelArt::StereoCable(const Surface& panel) {
  const Box b = PanelLayout::kStereoCable;
  Surface out = panel.Crop(b.left, b.top, b.Width(), b.Height());
  cairo_t* cr = out.Context();
  // Shifts the crop's origin back to the panel's, so Cable can draw with the coordinates it would
  // use on the whole panel.
  cairo_translate(cr, -b.left, -b.top);
  Cable(Painter(cr));
  return out;
}

Surface PanelArt::PanicPressed(const Surface& panel) {
  const Box b = PanelLayout::kPanicSwitch;
  Surface out = panel.Crop(b.left, b.top, b.Width(), b.Height());
  cairo_t* cr = out.Context();
  cairo_translate(cr, -b.left, -b.top);
  PanicButton(Painter(cr), true);
  return out;
}

}  // namespace zelk::skin
