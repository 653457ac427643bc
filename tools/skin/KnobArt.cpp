#include "tools/skin/KnobArt.h"

#include "tools/skin/FrameStrip.h"
#include "tools/skin/PanelLayout.h"

#include <cmath>

namespace zelk::skin {

namespace {

using namespace palette;

void Ray(cairo_t* cr, double cx, double cy, double angle, double r0, double r1) {
  const double s = std::sin(angle), c = -std::cos(angle);
  cairo_move_to(cr, cx + s * r0, cy + c * r0);
  cairo_line_to(cr, cx + s * r1, cy + c * r1);
}

// Dark skirt with a turning grip, a brushed aluminium cap and a pointer line.
void DrawKnob(const Painter& p, double cx, double cy, double radius, double angle, double capShare,
              int ridges) {
  cairo_t* cr = p.Context();
  const double r = radius;

  // Skirt, lit from the upper left.
  p.Circle(cx, cy, r);
  p.LitDisc(cx, cy, r, kKnobEdge, kKnobBody.Scaled(0.7));
  cairo_fill(cr);

  // Grip ridges turn with the knob; drawn faint so they shimmer rather than alias.
  cairo_save(cr);
  p.Circle(cx, cy, r - 0.6);
  cairo_clip(cr);
  cairo_set_line_width(cr, std::max(0.6, r * 0.07));
  for (int i = 0; i < ridges; ++i) {
    const double a = angle + 2 * M_PI * i / ridges;
    const double lit = 0.5 + 0.5 * (std::sin(a) * kLightX - std::cos(a) * kLightY);
    Ray(cr, cx, cy, a, r * (capShare + 0.08), r * 1.02);
    p.Colour(lit > 0.5 ? kKnobEdge.Scaled(1.5) : Rgb{0, 0, 0},
             0.18 + 0.22 * std::abs(lit - 0.5) * 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // Rim: a light edge toward the light and a dark one away from it.
  cairo_set_line_width(cr, std::max(0.7, r * 0.06));
  const double toward = std::atan2(kLightY, kLightX);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 0.5, toward - 1.3, toward + 1.3);
  p.Colour(Rgb{1, 1, 1}, 0.22);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 0.5, toward + M_PI - 1.2, toward + M_PI + 1.2);
  p.Colour(Rgb{0, 0, 0}, 0.45);
  cairo_stroke(cr);

  // The pointer is drawn last, over the cap, so it reads as one line from the middle to the rim.
  const double pointerWidth = std::max(1.5, r * 0.14);
  const double pointerStart = capShare > 0 ? r * capShare * 0.3 : r * 0.12;
  auto pointer = [&]() {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, pointerWidth + 1.1);
    Ray(cr, cx, cy, angle, pointerStart, r * 0.92);
    p.Colour(Rgb{0, 0, 0}, 0.7);
    cairo_stroke(cr);
    cairo_set_line_width(cr, pointerWidth);
    Ray(cr, cx, cy, angle, pointerStart, r * 0.92);
    p.Colour(kPointer);
    cairo_stroke(cr);
  };

  if (capShare <= 0) {
    pointer();
    return;
  }
  // Cap: shadow ring, metal face with concentric brushing, a lit bevel.
  const double cr0 = r * capShare;
  p.Circle(cx + kShadowDx * 0.4, cy + kShadowDy * 0.4, cr0 + 0.4);
  p.Colour(Rgb{0, 0, 0}, 0.5);
  cairo_fill(cr);
  p.Circle(cx, cy, cr0);
  p.LitDisc(cx, cy, cr0, kAluminiumLight, kAluminiumDark);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.35);
  for (double rr = cr0 * 0.2; rr < cr0 - 0.4; rr += std::max(0.9, cr0 / 7)) {
    p.Circle(cx, cy, rr);
    p.Colour(Rgb{1, 1, 1}, 0.12);
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 0.7);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, cr0 - 0.35, toward + M_PI - 1.4, toward + M_PI + 1.4);
  p.Colour(Rgb{0, 0, 0}, 0.35);
  cairo_stroke(cr);
  pointer();
}

}  // namespace

double KnobArt::Angle(double position, double sweepDegrees) {
  return (position - 0.5) * sweepDegrees * M_PI / 180.0;
}

Surface KnobArt::CapKnobStrip() {
  return FrameStrip::Build(24, 24, 136, [](const Painter& p, int, double v) {
    DrawKnob(p, 12, 12, 11.4, Angle(v), 0.56, 18);
  });
}

Surface KnobArt::TinyKnobStrip() {
  return FrameStrip::Build(16, 16, 135, [](const Painter& p, int, double v) {
    DrawKnob(p, 8, 8, 7.5, Angle(v), 0.0, 12);
  });
}

Surface KnobArt::BigKnobStrip() {
  return FrameStrip::Build(36, 36, 136, [](const Painter& p, int, double v) {
    DrawKnob(p, 18, 18, 17.3, Angle(v), 0.6, 24);
  });
}

Surface KnobArt::SyncKnobStrip() {
  // A pointer knob with a tapered bar, stepping through ten printed positions.
  return FrameStrip::Build(44, 36, 10, [](const Painter& p, int, double v) {
    cairo_t* cr = p.Context();
    const double cx = 22, cy = 18, a = Angle(v, 270.0);
    DrawKnob(p, cx, cy, 11.5, a, 0.0, 14);
    // The bar: a rounded wedge across the knob, pointing with its narrow end. A path survives
    // the restore, so the bar is built turned and then filled in the strip's own frame.
    auto bar = [cr, cx, cy, a]() {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, a);
      cairo_move_to(cr, -3.6, 9.5);
      cairo_line_to(cr, 3.6, 9.5);
      cairo_line_to(cr, 1.7, -15.2);
      cairo_curve_to(cr, 1.2, -16.6, -1.2, -16.6, -1.7, -15.2);
      cairo_close_path(cr);
      cairo_restore(cr);
    };
    p.Shadow(bar, kShadowDx, kShadowDy, 2.0, 0.6);
    bar();
    cairo_pattern_t* g = cairo_pattern_create_linear(cx + kLightX * 10, cy + kLightY * 10,
                                                     cx - kLightX * 10, cy - kLightY * 10);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.33, 0.34, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.09, 0.09, 0.1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 0.6);
    p.Colour(Rgb{1, 1, 1}, 0.18);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.5);
    Ray(cr, cx, cy, a, 4.5, 14.2);
    p.Colour(kPointer);
    cairo_stroke(cr);
  });
}

Surface KnobArt::DriveGlowStrip(const Surface& panel) {
  const Box g = PanelLayout::kDriveGlow;
  const Surface base = panel.Crop(g.left, g.top, g.Width(), g.Height());
  // Knob centre inside the halo picture: the knob sits at (47, 41) and is 36 pixels wide.
  const double cx = 47 + 18, cy = 41 + 18;
  return FrameStrip::Build(g.Width(), g.Height(), 30, [&](const Painter& p, int, double v) {
    cairo_t* cr = p.Context();
    cairo_set_source_surface(cr, base.Native(), 0, 0);
    cairo_paint(cr);
    if (v <= 0) return;
    // Additive light: a warm ring hugging the knob that widens as it brightens, and reaches
    // black well inside the picture's edges (the picture replaces the panel).
    const double reach = 20 + 11 * v;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 14, cx, cy, reach);
    const double k = v * v * 0.55 + v * 0.45;
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 1.0, 0.86, 0.55, k);
    cairo_pattern_add_color_stop_rgba(halo, 0.18, kGlow.r, kGlow.g * 0.95, kGlow.b, k * 0.95);
    cairo_pattern_add_color_stop_rgba(halo, 0.55, kGlow.r * 0.8, kGlow.g * 0.45, kGlow.b * 0.3,
                                      k * 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 0.3, 0.05, 0.0, 0.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, reach, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  });
}

}  // namespace zelk::skin
