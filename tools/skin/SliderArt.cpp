/*
 * Paints the editor's sliders, switches, mode buttons and view selector with cairo, as strips of
 * frames. Each public method gives FrameStrip::Build a frame size, a frame count and a lambda that
 * paints one frame from its index or its value v. The lambdas for sliders and switches turn v into
 * a position and leave the painting to DrawCap, Plate and Block, which keeps those controls alike.
 * Cairo's context remembers colour and line width between calls, so the order of the drawing calls
 * matters.
 */
#include "tools/skin/SliderArt.h"

#include "tools/skin/FrameStrip.h"

#include <cmath>

namespace zelk::skin {

namespace {

using namespace palette;

// Cap travel follows the editor's press mapping: 6 pixels in from either end of the picture.
constexpr double kTravelMargin = 6.0;

// Paints the sunken slot that a Block slides in. The rim runs from dark at the top to light at the
// bottom, which makes the plate look recessed.
void Plate(const Painter& p, double x, double y, double w, double h, double r) {
  cairo_t* cr = p.Context();
  p.RoundedRect(x, y, w, h, r);
  p.VerticalGradient(y, Hex(0x1c1d20), y + h, Hex(0x111214));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.8);
  // Inset by half the 0.8 line width, so the stroke's outer edge falls on the plate's own edge.
  p.RoundedRect(x + 0.4, y + 0.4, w - 0.8, h - 0.8, r);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0.8);
  cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0.2);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  // cairo_set_source holds its own reference, so the one from the create call has to be released
  // here or the pattern leaks.
  cairo_pattern_destroy(rim);
}

// A small lit metal block, as on a slide switch.
void Block(const Painter& p, double x, double y, double w, double h) {
  cairo_t* cr = p.Context();
  p.Shadow([&]() { p.RoundedRect(x, y, w, h, 1.5); }, kShadowDx, kShadowDy, 1.6, 0.7);
  p.RoundedRect(x, y, w, h, 1.5);
  p.VerticalGradient(y, kAluminiumLight, y + h, kAluminiumDark.Scaled(0.8));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.5);
  // Grip ridges every 2 pixels, kept clear of both ends. The toggle's block, at y 2.2 and 7.6
  // high, gets two, at 4.7 and 6.7.
  for (double gy = y + 2.5; gy < y + h - 2; gy += 2.0) {
    cairo_move_to(cr, x + 1.5, gy);
    cairo_line_to(cr, x + w - 1.5, gy);
    p.Colour(Rgb{0, 0, 0}, 0.3);
    cairo_stroke(cr);
  }
  p.RoundedRect(x + 0.3, y + 0.3, w - 0.6, h - 0.6, 1.3);
  p.Colour(Rgb{1, 1, 1}, 0.35);
  cairo_stroke(cr);
}

// Slider cap of the given size centred at (cx, cy), its index line across the direction of travel.
void DrawCap(const Painter& p, double cx, double cy, double w, double h, bool horizontal) {
  cairo_t* cr = p.Context();
  const double x = cx - w / 2, y = cy - h / 2;
  p.Shadow([&]() { p.RoundedRect(x, y, w, h, 1.8); }, kShadowDx * 1.2, kShadowDy * 1.2, 2.2, 0.75);
  p.RoundedRect(x, y, w, h, 1.8);
  p.VerticalGradient(y, Hex(0x4a4c51), y + h, Hex(0x151618));
  cairo_fill(cr);
  // Concave grip: a darker band with a lit lower edge, then the index line.
  cairo_set_line_width(cr, 0.8);
  p.RoundedRect(x + 0.45, y + 0.45, w - 0.9, h - 0.9, 1.5);
  p.Colour(Rgb{1, 1, 1}, 0.16);
  cairo_stroke(cr);
  // The marks run across the travel: upright for a cap that moves sideways, level for one that
  // moves up and down. Two dark grooves lie 3 pixels either side of the centre.
  if (horizontal) {
    for (double gx : {cx - 3.0, cx + 3.0}) {
      cairo_rectangle(cr, gx - 0.5, y + 2, 1, h - 4);
      p.Colour(Rgb{0, 0, 0}, 0.35);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, cx - 0.75, y + 1.2, 1.5, h - 2.4);
  } else {
    for (double gy : {cy - 3.0, cy + 3.0}) {
      cairo_rectangle(cr, x + 2, gy - 0.5, w - 4, 1);
      p.Colour(Rgb{0, 0, 0}, 0.35);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, x + 1.2, cy - 0.75, w - 2.4, 1.5);
  }
  // Both branches end with the index line's rectangle as the current path, not yet painted, so
  // this one fill serves either direction.
  p.Colour(kCapLine);
  cairo_fill(cr);
}

}  // namespace

Surface SliderArt::VerticalSlider(int width, int height, int frames) {
  return FrameStrip::Build(width, height, frames, [width, height](const Painter& p, int, double v) {
    // y grows downwards, so v is inverted to put the highest value at the top. In a 60 pixel frame
    // v = 0 gives 54, 0.5 gives 30 and 1 gives 6. The 11 pixel cap then stays half a pixel inside
    // the picture at both ends.
    const double cy = kTravelMargin + (1 - v) * (height - 2 * kTravelMargin);
    DrawCap(p, width / 2.0, cy, width - 2.5, 11.0, false);
  });
}

Surface SliderArt::HorizontalSlider(int width, int height, int frames) {
  return FrameStrip::Build(width, height, frames, [width, height](const Painter& p, int, double v) {
    // Not inverted, as x already grows with the value: a 68 pixel frame runs from 6 to 62.
    const double cx = kTravelMargin + v * (width - 2 * kTravelMargin);
    DrawCap(p, cx, height / 2.0, 11.0, height - 2.5, true);
  });
}

Surface SliderArt::LooseCap() {
  // The cap covers x 1 to 19 and y 1.5 to 21.5, a little up and left of the middle, which leaves
  // more room on the right and below.
  return FrameStrip::Build(
      21, 24, 1, [](const Painter& p, int, double) { DrawCap(p, 10, 11.5, 18, 20, false); });
}

Surface SliderArt::SlideSwitch(int width, int height) {
  return FrameStrip::Build(width, height, 2, [width, height](const Painter& p, int, double v) {
    const double slotW = 10, x = (width - slotW) / 2;
    Plate(p, x, 1, slotW, height - 2, 2.5);
    const double bh = height * 0.42;
    // The upper position stands for the higher value. At height 36 the block is 15.12 high and
    // starts at 2.5 or at 18.38, so it ends 2.5 pixels from the picture's edge either way.
    const double by = v > 0.5 ? 2.5 : height - 2.5 - bh;
    Block(p, x + 1.2, by, slotW - 2.4, bh);
  });
}

Surface SliderArt::Toggle() {
  return FrameStrip::Build(32, 12, 2, [](const Painter& p, int, double v) {
    Plate(p, 1, 1, 30, 10, 2.5);
    const double bw = 13;
    // Keeps the same 2.2 gap to the plate, which spans 1 to 31, at both ends: the block covers
    // 15.8 to 28.8 when v is above 0.5, otherwise 3.2 to 16.2.
    Block(p, v > 0.5 ? 31 - 2.2 - bw : 3.2, 2.2, bw, 7.6);
  });
}

// Each frame shows all eight buttons, 14 pixels apart, with only the one whose index equals the
// frame number lit. Button 3 covers y 43.5 to 54.5.
Surface SliderArt::ModeColumn() {
  return FrameStrip::Build(28, 112, 8, [](const Painter& p, int frame, double) {
    cairo_t* cr = p.Context();
    for (int b = 0; b < 8; ++b) {
      const double y = b * 14 + 1.5, h = 11;
      const bool lit = b == frame;
      p.Shadow([&]() { p.RoundedRect(2, y, 24, h, 2); }, kShadowDx, kShadowDy, 1.6, 0.65);
      p.RoundedRect(2, y, 24, h, 2);
      p.VerticalGradient(y, Hex(0x4e5055), y + h, Hex(0x1d1e21));
      cairo_fill(cr);
      cairo_set_line_width(cr, 0.6);
      p.RoundedRect(2.3, y + 0.3, 23.4, h - 0.6, 1.8);
      p.Colour(Rgb{1, 1, 1}, 0.18);
      cairo_stroke(cr);
      // Lamp window: a thin lens across the button that glows when the mode is chosen.
      p.RoundedRect(5, y + 4, 18, 3, 1.5);
      if (lit) {
        p.Colour(kLedOrange);
        cairo_fill(cr);
        // Centred on the lens and fully transparent at radius 11. Filling the whole button outline
        // with it lets the light spill past the lens but not onto the neighbouring buttons.
        cairo_pattern_t* g = cairo_pattern_create_radial(14, y + 5.5, 0.5, 14, y + 5.5, 11);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.35, kLedOrange.r, kLedOrange.g, kLedOrange.b, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, kLedOrange.r, kLedOrange.g, kLedOrange.b, 0);
        cairo_set_source(cr, g);
        p.RoundedRect(2, y, 24, h, 2);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      } else {
        p.Colour(Hex(0x3a2416));
        cairo_fill(cr);
      }
    }
  });
}

Surface SliderArt::ViewSelector() {
  // Frames in view order: full size with keyboard, full size without, 75 % with, 75 % without.
  return FrameStrip::Build(40, 28, 4, [](const Painter& p, int frame, double) {
    cairo_t* cr = p.Context();
    // Frame 0 is full size with keys, 1 full without, 2 small with, 3 small without. Changing the
    // frame order means changing both tests.
    const bool full = frame < 2, keys = frame % 2 == 0;
    p.RoundedRect(0.5, 0.5, 39, 27, 3);
    p.VerticalGradient(0, Hex(0x45474c), 28, Hex(0x1b1c1f));
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    p.RoundedRect(0.9, 0.9, 38.2, 26.2, 2.7);
    p.Colour(Rgb{1, 1, 1}, 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 3);
    cairo_line_to(cr, 20, 25);
    p.Colour(Rgb{0, 0, 0}, 0.7);
    cairo_stroke(cr);
    // Left half: a window outline, large at full size and small at 75 %.
    const double s = full ? 12 : 8;
    // Centred on (10, 14) for either size: 12 x 9.6 at full size, 8 x 6.4 at 75 %.
    p.RoundedRect(10 - s / 2, 14 - s * 0.4, s, s * 0.8, 1);
    p.Colour(kPrint);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Right half: a keyboard, lit when the keyboard strip is shown; its lamp sits in the
    // upper half for full size and the lower half for 75 %.
    const double kx = 23.5, ky = full ? 4.5 : 15.5;
    p.RoundedRect(kx, ky, 13, 8, 1);
    p.Colour(keys ? kLedOrange : Hex(0x55575c));
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.6);
    // Three dividers, a quarter of 13 apart, make four white keys.
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, kx + i * 3.25, ky + 0.5);
      cairo_line_to(cr, kx + i * 3.25, ky + 7.5);
    }
    p.Colour(Rgb{0, 0, 0}, 0.6);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
      // Black keys sit over the first and third dividers; the middle one stays bare.
      if (i == 1) continue;
      cairo_rectangle(cr, kx + 2.3 + i * 3.25, ky, 1.8, 4.5);
    }
    p.Colour(Rgb{0, 0, 0}, 0.7);
    cairo_fill(cr);
    // The half not in use gets a dark, empty lamp, so both positions stay visible in each frame.
    const double other = full ? 15.5 : 4.5;
    p.RoundedRect(kx, other, 13, 8, 1);
    p.Colour(Hex(0x26272a));
    cairo_fill(cr);
  });
}

}  // namespace zelk::skin
