#include "tools/skin/IconArt.h"

#include <cmath>

#include "tools/skin/KnobArt.h"
#include "tools/skin/Painter.h"

namespace zelk::skin {

Surface IconArt::Icon() {
  constexpr double s = kSize;
  Surface surface(kSize, kSize);
  const Painter paint(surface.Context());
  cairo_t* cr = surface.Context();

  // The panel: a rounded square with the panel's gradient.
  paint.RoundedRect(8, 8, s - 16, s - 16, 36);
  paint.VerticalGradient(8, palette::kPanelTop, s - 8, palette::kPanelBottom);
  cairo_fill(cr);

  // The halo of the drive knob.
  const double cx = s / 2, cy = s / 2 + 6, r = s * 0.30;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.9, cx, cy, r * 1.45);
  cairo_pattern_add_color_stop_rgba(glow, 0, palette::kGlow.r, palette::kGlow.g, palette::kGlow.b,
                                    0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, palette::kGlow.r, palette::kGlow.g, palette::kGlow.b,
                                    0.0);
  cairo_set_source(cr, glow);
  paint.Circle(cx, cy, r * 1.45);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);

  // The knob: a shadow, the lit body, its edge and the pointer a little right of the top.
  paint.Shadow([&] { paint.Circle(cx, cy, r); }, palette::kShadowDx * 4, palette::kShadowDy * 4, 10,
               0.6);
  paint.LitDisc(cx, cy, r, palette::kKnobEdge, palette::kKnobBody);
  paint.Circle(cx, cy, r);
  cairo_fill(cr);
  paint.Colour(palette::kKnobEdge);
  cairo_set_line_width(cr, 4);
  paint.Circle(cx, cy, r - 2);
  cairo_stroke(cr);
  const double angle = KnobArt::Angle(0.62);
  paint.Colour(palette::kPointer);
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx + std::sin(angle) * r * 0.25, cy - std::cos(angle) * r * 0.25);
  cairo_line_to(cr, cx + std::sin(angle) * r * 0.8, cy - std::cos(angle) * r * 0.8);
  cairo_stroke(cr);
  return surface;
}

}  // namespace zelk::skin
