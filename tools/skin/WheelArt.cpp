#include "tools/skin/WheelArt.h"

#include "tools/skin/FrameStrip.h"
#include "tools/skin/Palette.h"

#include <cmath>

namespace zelk::skin {

namespace {

using namespace palette;

constexpr double kVisible = 72.0 * M_PI / 180.0;  // half the arc seen through the slot
constexpr double kTurn = 32.0 * M_PI / 180.0;     // rotation either side of the centre
constexpr double kRibStep = 6.0 * M_PI / 180.0;

}  // namespace

Surface WheelArt::Strip(int width, bool pitch) {
  const Rgb mark = pitch ? kPointer : kAccent;
  return FrameStrip::Build(width, kHeight, kFrames, [width, mark](const Painter& p, int, double v) {
    cairo_t* cr = p.Context();
    const double cy = kHeight / 2.0, radius = (kHeight / 2.0 - 0.5) / std::sin(kVisible);
    const double turn = (v - 0.5) * 2 * kTurn;
    auto rowOf = [&](double theta) { return cy - radius * std::sin(theta); };

    cairo_save(cr);
    p.RoundedRect(0.5, 0, width - 1, kHeight, 2.5);
    cairo_clip(cr);
    // Rubber surface: brightest where it faces the light from above, dark toward the ends.
    for (int y = 0; y < kHeight; ++y) {
      const double theta = std::asin(std::clamp((cy - (y + 0.5)) / radius, -1.0, 1.0));
      const double facing = std::cos(theta - 0.35);
      const double shade = 0.1 + 0.9 * std::pow(std::max(0.0, facing), 2.2);
      const Rgb c = kRubber.Scaled(0.35 + 1.25 * shade);
      cairo_rectangle(cr, 0, y, width, 1);
      p.Colour(c);
      cairo_fill(cr);
    }
    // Ribs turn with the wheel: a dark groove with a lit lip above it.
    const int first = static_cast<int>(std::floor((-kVisible - turn) / kRibStep)) - 1;
    for (int i = first; i * kRibStep + turn < kVisible + kRibStep; ++i) {
      const double theta = i * kRibStep + turn;
      if (std::abs(theta) >= kVisible) continue;
      const double y = rowOf(theta), fore = std::cos(theta);
      cairo_set_line_width(cr, 0.9 * fore + 0.2);
      cairo_move_to(cr, 1, y);
      cairo_line_to(cr, width - 1, y);
      p.Colour(Rgb{0, 0, 0}, 0.55 * fore);
      cairo_stroke(cr);
      cairo_move_to(cr, 1, y - 0.9 * fore);
      cairo_line_to(cr, width - 1, y - 0.9 * fore);
      p.Colour(Rgb{1, 1, 1}, 0.10 * fore * std::max(0.0, std::cos(theta - 0.35)));
      cairo_stroke(cr);
    }
    // Centre mark, a painted band a few degrees wide.
    if (std::abs(turn) < kVisible) {
      const double y0 = rowOf(turn + 0.045), y1 = rowOf(turn - 0.045);
      cairo_rectangle(cr, 1.5, y0, width - 3, y1 - y0);
      p.Colour(mark, 0.3 + 0.65 * std::cos(turn));
      cairo_fill(cr);
    }
    // Side walls of the cylinder shade the outer columns.
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(sides, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(sides, 0.18, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 0.82, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(sides, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, sides);
    cairo_paint(cr);
    cairo_restore(cr);
  });
}

}  // namespace zelk::skin
