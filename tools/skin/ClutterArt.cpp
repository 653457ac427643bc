/*
 * Paints seven pictures of things left lying on a desk, one for each frame of a strip. Strip hands
 * FrameStrip::Build a callback that picks the drawing function by frame number. Each function
 * works from back to front: shadow, filled shape, details, then highlights, with light from the
 * upper left. Shapes needed more than once are lambdas that only lay down a path, since cairo's
 * fill, stroke and clip use the path up. Random detail comes from generators with fixed seeds, so
 * repeated runs of the program draw the same picture.
 */
#include "tools/skin/ClutterArt.h"

#include "tools/skin/FrameStrip.h"

#include <cmath>
#include <random>

namespace zelk::skin {

namespace {

using namespace palette;

// Ashtray and the lollipop's disc hand these to Shadow unchanged, and Duck adds 2 to each, giving
// 6 and 8. The other shapes pass numbers of their own.
constexpr double kDropDx = 4.0;
constexpr double kDropDy = 6.0;

// Only adds a path; the caller sets the colour and fills. The transform is undone before
// returning, which leaves the path in place but keeps the stretching away from whatever the caller
// paints next. With centre (160, 90) and radii 9 and 4 it spans 151 to 169 across and 86 to 94
// down.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Keeps cairo_arc from drawing a line from an earlier current point to the start of the ellipse.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Unlike Ellipse this paints at once: white at the given alpha in the middle, fading to nothing at
// the rim. Call it with an empty path, because cairo_arc would join on to one already begun.
void Gloss(const Painter& p, double cx, double cy, double rx, double ry, double alpha) {
  cairo_t* cr = p.Context();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Created in the scaled space, so a unit circle is enough and the fade becomes elliptical along
  // with the outline.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the source, so ours can be released straight away.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void Ashtray(const Painter& p) {
  cairo_t* cr = p.Context();
  const double cx = 72, cy = 54, r = 40;
  p.Shadow([&]() { p.Circle(cx, cy, r); }, kDropDx, kDropDy, 7, 0.6);
  // Heavy smoked glass: rim, then the sunken bowl with ash in it.
  p.Circle(cx, cy, r);
  p.LitDisc(cx, cy, r, Hex(0x8c9aa0), Hex(0x2c3236));
  cairo_fill(cr);
  p.Circle(cx, cy, r * 0.7);
  // The bright inner circle sits 6 right of and 7 below the centre. Light from the upper left
  // strikes the far wall of a hollow, which is what makes the bowl look sunken.
  cairo_pattern_t* bowl = cairo_pattern_create_radial(cx + 6, cy + 7, 2, cx, cy, r * 0.7);
  cairo_pattern_add_color_stop_rgb(bowl, 0, 0.42, 0.44, 0.45);
  cairo_pattern_add_color_stop_rgb(bowl, 0.8, 0.22, 0.24, 0.25);
  cairo_pattern_add_color_stop_rgb(bowl, 1, 0.1, 0.11, 0.12);
  cairo_set_source(cr, bowl);
  cairo_fill(cr);
  cairo_pattern_destroy(bowl);
  std::mt19937 rng(7);
  std::normal_distribution<double> spread(0.0, 7.0);
  for (int i = 0; i < 140; ++i) {
    const double ax = cx + 4 + spread(rng), ay = cy + 5 + spread(rng) * 0.8;
    // Specks more than 24.8 from the centre are dropped. The largest has radius 0.6 + 3 * 0.35 =
    // 1.65, so ash reaches 26.45 at most and stays inside the bowl's 28. Both coordinates are
    // drawn before the test, so changing the limit leaves the remaining specks where they are.
    if (std::hypot(ax - cx, ay - cy) > r * 0.62) continue;
    p.Circle(ax, ay, 0.6 + (i % 4) * 0.35);
    p.Colour(i % 3 ? Hex(0x8e8c86) : Hex(0x3c3a37), 0.75);
    cairo_fill(cr);
  }
  // Rest notches in the rim.
  for (double a : {-0.5, 2.64}) {
    // The two angles are half a turn apart. Each notch is centred 34.4 out with radius 4.2,
    // covering 30.2 to 38.6, which lies between the bowl's edge at 28 and the outer edge at 40.
    p.Circle(cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86, 4.2);
    p.Colour(Hex(0x1f2427), 0.9);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.2);
  cairo_new_path(cr);
  // With y pointing down, these angles run from the left side over the top, the part of the rim
  // that faces the light.
  cairo_arc(cr, cx, cy, r - 1.5, M_PI * 1.05, M_PI * 1.6);
  p.Colour(Rgb{1, 1, 1}, 0.45);
  cairo_stroke(cr);
  Gloss(p, cx - 20, cy - 22, 10, 6, 0.35);
  // Cigarette resting in the right notch, burning toward the bowl.
  const double ang = -0.38, len = 58;
  // Halfway from the centre toward the notch at -0.5, about (89.6, 44.4). This becomes the origin
  // of the cigarette, whose local x axis runs from the burning end in the bowl out over the rim.
  const double x0 = cx + std::cos(-0.5) * r * 0.5, y0 = cy + std::sin(-0.5) * r * 0.5;
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, ang);
  p.Shadow([&]() { cairo_rectangle(cr, 0, -3.3, len, 6.6); }, 2.5, 3.5, 3, 0.55);
  // The paper takes the first 41 units and the filter the last 17 of the 58.
  cairo_rectangle(cr, 0, -3.3, len - 17, 6.6);
  p.VerticalGradient(-3.3, Hex(0xfbf9f2), 3.3, Hex(0xbdb8ab));
  cairo_fill(cr);
  cairo_rectangle(cr, len - 17, -3.3, 17, 6.6);
  p.VerticalGradient(-3.3, Hex(0xe7a75a), 3.3, Hex(0x9b5a22));
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    // Nine dots in two rows, five and then four, from x 43 to 55.8 and so within the filter's 41
    // to 58.
    p.Circle(len - 15 + (i % 5) * 3.2, -1.6 + (i / 5) * 3, 0.55);
    p.Colour(Hex(0x7a4318), 0.6);
    cairo_fill(cr);
  }
  // Ash tip and ember.
  cairo_rectangle(cr, -6, -3.2, 6, 6.4);
  p.VerticalGradient(-3.2, Hex(0x9a9892), 3.2, Hex(0x54524e));
  cairo_fill(cr);
  // Painted over the ash's inner end; the gradient is all but transparent at the circle's edge, so
  // the glow has no hard outline.
  p.Circle(-0.5, 0, 3.0);
  cairo_pattern_t* ember = cairo_pattern_create_radial(-0.5, 0, 0, -0.5, 0, 3.2);
  cairo_pattern_add_color_stop_rgba(ember, 0, 1, 0.8, 0.3, 1);
  cairo_pattern_add_color_stop_rgba(ember, 1, 0.8, 0.15, 0.0, 0);
  cairo_set_source(cr, ember);
  cairo_fill(cr);
  cairo_pattern_destroy(ember);
  cairo_restore(cr);
  // A thin curl of smoke.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Three strands from the same starting point, each narrower and more opaque than the one before:
  // widths 3.5, 2.5 and 1.5 at alpha 0.10, 0.15 and 0.20. The rotation has been undone, so the
  // smoke rises straight up the picture.
  for (int i = 0; i < 3; ++i) {
    cairo_set_line_width(cr, 3.5 - i);
    cairo_move_to(cr, x0 - 6, y0 + 2);
    cairo_curve_to(cr, x0 - 20, y0 - 12 - i * 2, x0 + 4, y0 - 26, x0 - 12 + i * 3, y0 - 44);
    p.Colour(Hex(0xd8dde0), 0.10 + i * 0.05);
    cairo_stroke(cr);
  }
}

void Lollipop(const Painter& p) {
  cairo_t* cr = p.Context();
  const double cx = 62, cy = 50, r = 27;
  // Paper stick first, running down to the right.
  auto stick = [&]() {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.42);
    // Begins 10 from the disc's centre, well under its radius of 27, so no gap shows where candy
    // and stick meet.
    cairo_rectangle(cr, 10, -2.6, 92, 5.2);
    cairo_restore(cr);
  };
  p.Shadow(stick, 3, 4, 3, 0.5);
  p.Shadow([&]() { p.Circle(cx, cy, r); }, kDropDx, kDropDy, 6, 0.55);
  stick();
  p.Colour(Hex(0xf1ede2));
  cairo_fill(cr);
  // Swirled candy disc.
  cairo_save(cr);
  p.Circle(cx, cy, r);
  // The clip trims the arms, which run past the disc's edge. It also uses up the circle, hence the
  // second one for the base coat.
  cairo_clip(cr);
  p.Circle(cx, cy, r);
  p.Colour(Hex(0xf7f2ea));
  cairo_fill(cr);
  for (int arm = 0; arm < 3; ++arm) {
    const Rgb colour = arm == 0 ? Hex(0xe0202e) : arm == 1 ? Hex(0x2a8fe0) : Hex(0xf2b21c);
    cairo_new_path(cr);
    for (int i = 0; i <= 120; ++i) {
      // Each arm starts a third of a turn after the last and winds 2.1 turns while its radius
      // grows from 0 to 28.35. Turns of one arm are thus 13.5 apart and neighbouring arms 4.5,
      // less than the stroke width of 5.5, so the colours meet without gaps.
      const double t = i / 120.0, a = arm * 2 * M_PI / 3 + t * 4.2 * M_PI, rr = t * r * 1.05;
      const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 5.5);
    p.Colour(colour);
    cairo_stroke(cr);
  }
  // Roundness: shaded toward the lower right, gloss at the upper left.
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx - 8, cy - 9, 3, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0.7, 0, 0, 0, 0.1);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, shade);
  // Paint covers everything inside the clip, so this has to happen before the restore that lifts
  // it.
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  Gloss(p, cx - 10, cy - 12, 9, 5.5, 0.75);
  Gloss(p, cx + 12, cy + 13, 4, 2.5, 0.25);
}

void Duck(const Painter& p) {
  cairo_t* cr = p.Context();
  const Rgb yellow = Hex(0xffd21f), deep = Hex(0xd8901a);
  // Starts with cairo_new_path, so anything to be combined with the body must be added after it.
  auto body = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 66);
    cairo_curve_to(cr, 26, 44, 48, 40, 70, 48);
    cairo_curve_to(cr, 90, 54, 112, 52, 126, 40);
    cairo_curve_to(cr, 134, 56, 128, 86, 96, 92);
    cairo_curve_to(cr, 70, 97, 40, 92, 34, 66);
    cairo_close_path(cr);
  };
  auto head = [&]() { p.Circle(60, 34, 20); };
  p.Shadow(
      [&]() {
        // Body and head go into one shadow, so no shadow of the head falls on the body. The body
        // comes first because it clears the path.
        body();
        head();
      },
      kDropDx + 2, kDropDy + 2, 8, 0.55);
  body();
  // The pale centre lies up and left of the outer circle's centre, which pushes the deep colour
  // toward the lower right.
  cairo_pattern_t* g = cairo_pattern_create_radial(62, 52, 6, 80, 68, 52);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0.6, yellow.r, yellow.g, yellow.b);
  cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // Wing.
  cairo_move_to(cr, 66, 62);
  cairo_curve_to(cr, 80, 54, 104, 58, 108, 70);
  cairo_curve_to(cr, 96, 80, 76, 78, 66, 62);
  p.Colour(deep, 0.55);
  cairo_fill(cr);
  head();
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_pattern_t* hg = cairo_pattern_create_radial(54, 26, 3, 62, 36, 22);
  cairo_pattern_add_color_stop_rgb(hg, 0, 1.0, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgb(hg, 0.65, yellow.r, yellow.g, yellow.b);
  cairo_pattern_add_color_stop_rgb(hg, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, hg);
  cairo_fill(cr);
  cairo_pattern_destroy(hg);
  // Beak.
  cairo_move_to(cr, 42, 36);
  cairo_curve_to(cr, 30, 34, 22, 38, 20, 42);
  cairo_curve_to(cr, 26, 46, 36, 46, 44, 44);
  cairo_close_path(cr);
  // The gradient's ends match the beak's own extent, y 34 to 46.
  p.VerticalGradient(34, Hex(0xff8a1a), 46, Hex(0xd3520c));
  cairo_fill(cr);
  cairo_move_to(cr, 22, 41.5);
  cairo_line_to(cr, 42, 41);
  cairo_set_line_width(cr, 0.8);
  p.Colour(Hex(0x8a3306), 0.7);
  cairo_stroke(cr);
  // Eye with its catch-light.
  p.Circle(54, 28, 3.4);
  p.Colour(Hex(0x111111));
  cairo_fill(cr);
  p.Circle(53, 27, 1.1);
  p.Colour(Rgb{1, 1, 1});
  cairo_fill(cr);
  Gloss(p, 52, 22, 7, 4, 0.6);
  Gloss(p, 58, 52, 12, 5, 0.35);
}

void Plectrums(const Painter& p) {
  cairo_t* cr = p.Context();
  // x, y and angle place the common outline, alpha goes into the gradient stops, and shell chooses
  // mottling instead of a printed number.
  struct Pick {
    double x, y, angle;
    Rgb colour;
    double alpha;
    bool shell;
  };
  const Pick picks[] = {
      {48, 52, -0.5, Hex(0x7a3b16), 1.0, true},
      {96, 40, 0.7, Hex(0xd81c2a), 0.92, false},
      {126, 70, 2.6, Hex(0x1f6fd0), 0.9, false},
  };
  // Lays the outline with its point at local (0, 20), then undoes the transform. The painting that
  // follows is therefore in unrotated coordinates, and all three picks are lit from the same side
  // whatever their angle.
  auto shape = [cr](const Pick& k) {
    cairo_save(cr);
    cairo_translate(cr, k.x, k.y);
    cairo_rotate(cr, k.angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 20);
    cairo_curve_to(cr, -8, 14, -19, 0, -18, -9);
    cairo_curve_to(cr, -17, -19, 17, -19, 18, -9);
    cairo_curve_to(cr, 19, 0, 8, 14, 0, 20);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  for (const Pick& k : picks) {
    p.Shadow([&]() { shape(k); }, 1.8, 2.6, 2.5, 0.55);
    shape(k);
    cairo_pattern_t* g = cairo_pattern_create_linear(k.x - 14, k.y - 16, k.x + 14, k.y + 16);
    // Brightened components are capped at 1: the red pick's 0xd8 is about 0.85, and 0.85 * 1.5 +
    // 0.1 would give 1.37.
    cairo_pattern_add_color_stop_rgba(g, 0, std::min(1.0, k.colour.r * 1.5 + 0.1),
                                      std::min(1.0, k.colour.g * 1.5 + 0.1),
                                      std::min(1.0, k.colour.b * 1.5 + 0.1), k.alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, k.colour.r * 0.6, k.colour.g * 0.6, k.colour.b * 0.6,
                                      k.alpha);
    cairo_set_source(cr, g);
    // Keeps the outline for the thin pale edge stroked just below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 0.8);
    p.Colour(Rgb{1, 1, 1}, 0.3);
    cairo_stroke(cr);
    // Tortoiseshell mottling on the brown one, a printed gauge on the others.
    if (k.shell) {
      std::mt19937 rng(3);
      std::uniform_real_distribution<double> u(-14, 14);
      cairo_save(cr);
      // The stroke used up the outline, so it is laid again to confine the blotches, which are
      // scattered up to 14 either way and would spill over the edge.
      shape(k);
      cairo_clip(cr);
      for (int i = 0; i < 22; ++i) {
        Ellipse(cr, k.x + u(rng), k.y + u(rng), 2.5 + (i % 3), 1.5 + (i % 2));
        p.Colour(i % 2 ? Hex(0x2e1405) : Hex(0xc0782e), 0.45);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    } else {
      cairo_save(cr);
      cairo_translate(cr, k.x, k.y);
      cairo_rotate(cr, k.angle);
      // The number follows from the colour: red above 0.5 prints ".60", anything else ".88". A
      // further pick without shell gets one of these two as well. The rotation is applied again so
      // that the print turns with the pick.
      p.Text(k.colour.r > 0.5 ? ".60" : ".88", "DejaVu Sans Bold 6px", 0, 0, Align::kCentre,
             Rgb{1, 1, 1}, 0.75);
      cairo_restore(cr);
    }
    Gloss(p, k.x - 5, k.y - 8, 6, 3, 0.4);
  }
}

void Note(const Painter& p) {
  cairo_t* cr = p.Context();
  cairo_save(cr);
  // Everything up to the matching restore is placed relative to the middle of the sheet and tilts
  // with it, by about 5 degrees.
  cairo_translate(cr, 78, 50);
  cairo_rotate(cr, -0.09);
  auto sheet = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -64, -36);
    cairo_line_to(cr, 62, -40);
    cairo_curve_to(cr, 64, -10, 63, 20, 66, 40);
    cairo_line_to(cr, -60, 42);
    cairo_curve_to(cr, -62, 10, -62, -10, -64, -36);
    cairo_close_path(cr);
  };
  p.Shadow(sheet, 2.5, 3.5, 4, 0.45);
  sheet();
  p.VerticalGradient(-40, Hex(0xfff6a8), 42, Hex(0xf2df74));
  cairo_fill(cr);
  // Faint ruled lines and a folded corner.
  cairo_set_line_width(cr, 0.5);
  // Gives five lines, at -22, -10, 2, 14 and 26, since 38 itself is excluded. They are gathered
  // into one path and stroked once.
  for (double y = -22; y < 38; y += 12) {
    cairo_move_to(cr, -58, y);
    cairo_line_to(cr, 60, y - 1);
  }
  p.Colour(Hex(0x9aa7c8), 0.45);
  cairo_stroke(cr);
  // A darker triangle laid over the sheet's lower right corner stands for the fold; the sheet's
  // outline itself is not cut.
  cairo_move_to(cr, 66, 40);
  cairo_line_to(cr, 52, 41);
  cairo_line_to(cr, 64, 28);
  cairo_close_path(cr);
  p.Colour(Hex(0xd8c35a));
  cairo_fill(cr);
  const char* font = "DkgHandwriting Bold 10px";
  // The first four entries are placed 2 above a ruled line, at -24 for the line at -22 and so on
  // in steps of 12. Moving the ruling means moving these too.
  p.Text("drive 7 + res!", font, -54, -24, Align::kLeft, kInk);
  p.Text("sync 1/2  -> bass?", font, -54, -12, Align::kLeft, kInk);
  p.Text("call Mo re: gig", font, -54, 0, Align::kLeft, Hex(0xb3261e));
  p.Text("unison 4 = huge", font, -54, 12, Align::kLeft, kInk);
  p.Text("BUY STRINGS", "DkgHandwriting Bold 11px", -54, 26, Align::kLeft, kInk);
  cairo_set_line_width(cr, 1.1);
  cairo_move_to(cr, -56, 14.5);
  // A slightly wavy underline for the entry placed at y 12.
  cairo_curve_to(cr, -20, 12, 10, 16, 30, 13);
  p.Colour(kInk, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Earplugs(const Painter& p) {
  cairo_t* cr = p.Context();
  struct Plug {
    double x, y, angle;
  };
  const Plug plugs[] = {{62, 44, -0.35}, {110, 66, 0.55}};
  for (const Plug& k : plugs) {
    auto shape = [&]() {
      cairo_save(cr);
      cairo_translate(cr, k.x, k.y);
      cairo_rotate(cr, k.angle);
      // A corner radius of 9 on a height of 19 makes the ends almost half circles.
      p.RoundedRect(-22, -9.5, 44, 19, 9);
      cairo_restore(cr);
    };
    p.Shadow(shape, 3, 4.5, 4, 0.55);
    shape();
    cairo_save(cr);
    // The clip is taken before the transform below because shape applies the same transform
    // itself; the other way round it would be applied twice. From here on the shading lies along
    // the plug's own axes.
    cairo_clip(cr);
    cairo_translate(cr, k.x, k.y);
    cairo_rotate(cr, k.angle);
    p.VerticalGradient(-9.5, Hex(0xffc257), 9.5, Hex(0xd86a10));
    cairo_paint(cr);
    // Foam pores.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 160; ++i) {
      // Pores are scattered over the full 44 by 19 box with radii from 0.45 to 0.95, and the clip
      // cuts off those at the rounded ends. The generator is seeded anew for each plug, so both
      // carry the same pattern.
      p.Circle(u(rng) * 22, u(rng) * 9.5, 0.45 + std::abs(u(rng)) * 0.5);
      p.Colour(Hex(0x8e3f06), 0.28);
      cairo_fill(cr);
    }
    cairo_pattern_t* round = cairo_pattern_create_linear(0, -9.5, 0, 9.5);
    cairo_pattern_add_color_stop_rgba(round, 0, 1, 1, 1, 0.35);
    // Clear from 35% down, at about y -2.85, then darkening to the lower edge, which turns the
    // flat strip into a cylinder.
    cairo_pattern_add_color_stop_rgba(round, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(round, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, round);
    cairo_paint(cr);
    cairo_pattern_destroy(round);
    cairo_restore(cr);
  }
}

void Bottle(const Painter& p) {
  cairo_t* cr = p.Context();
  cairo_save(cr);
  cairo_translate(cr, 92, 56);
  cairo_rotate(cr, -0.16);
  // The outline mirrors about y 0: a body 19 to either side, shoulders narrowing from x 8 to 58,
  // and a neck 7 to either side that ends at 80.
  auto shape = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, -76, -19);
    cairo_line_to(cr, 8, -19);
    cairo_curve_to(cr, 30, -19, 38, -7, 58, -7);
    cairo_line_to(cr, 80, -7);
    cairo_line_to(cr, 80, 7);
    cairo_line_to(cr, 58, 7);
    cairo_curve_to(cr, 38, 7, 30, 19, 8, 19);
    cairo_line_to(cr, -76, 19);
    cairo_curve_to(cr, -82, 19, -82, -19, -76, -19);
    cairo_close_path(cr);
  };
  p.Shadow(shape, 3, 6, 6, 0.6);
  shape();
  cairo_pattern_t* glass = cairo_pattern_create_linear(0, -19, 0, 19);
  cairo_pattern_add_color_stop_rgb(glass, 0, 0.55, 0.32, 0.1);
  cairo_pattern_add_color_stop_rgb(glass, 0.3, 0.36, 0.18, 0.04);
  cairo_pattern_add_color_stop_rgb(glass, 0.75, 0.2, 0.09, 0.02);
  cairo_pattern_add_color_stop_rgb(glass, 1, 0.1, 0.04, 0.0);
  cairo_set_source(cr, glass);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  // Crown cap.
  cairo_rectangle(cr, 78, -8.5, 7, 17);
  p.VerticalGradient(-8.5, Hex(0xe8d06a), 8.5, Hex(0x7c6a20));
  cairo_fill(cr);
  // Label with a hand-drawn badge.
  cairo_rectangle(cr, -52, -19, 44, 38);
  p.VerticalGradient(-19, Hex(0xf4ead0), 19, Hex(0xb9ab86));
  cairo_fill(cr);
  p.Circle(-30, 0, 12);
  p.Colour(Hex(0xb8232a));
  cairo_fill(cr);
  p.Text("GROG", "DejaVu Serif Bold 7px", -30, 2.5, Align::kCentre, Hex(0xf4ead0));
  // The label's rectangle again, shaded only after badge and lettering are down, so that they
  // curve with the paper.
  cairo_rectangle(cr, -52, -19, 44, 38);
  cairo_pattern_t* curve = cairo_pattern_create_linear(0, -19, 0, 19);
  cairo_pattern_add_color_stop_rgba(curve, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(curve, 0.35, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(curve, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, curve);
  cairo_fill(cr);
  cairo_pattern_destroy(curve);
  // Glass highlights along the top of the body and the neck.
  cairo_rectangle(cr, -74, -14, 22, 3);
  cairo_rectangle(cr, -6, -14, 12, 3);
  p.Colour(Rgb{1, 0.95, 0.85}, 0.4);
  cairo_fill(cr);
  cairo_move_to(cr, 40, -6);
  cairo_line_to(cr, 76, -5);
  cairo_set_line_width(cr, 1.6);
  p.Colour(Rgb{1, 0.95, 0.85}, 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
  // A little spilt drop beside it.
  Ellipse(cr, 160, 90, 9, 4);
  p.Colour(Hex(0x8a5a1a), 0.35);
  cairo_fill(cr);
  Gloss(p, 157, 89, 3, 1.5, 0.5);
}

}  // namespace

// The case numbers fix each picture's place in the strip, so reordering them changes what a given
// frame shows. Bottle is the default: it serves frame 6 and would also fill any frame beyond it if
// kFrames grew without a new case.
Surface ClutterArt::Strip() {
  return FrameStrip::Build(kWidth, kFrameHeight, kFrames, [](const Painter& p, int frame, double) {
    switch (frame) {
      case 0:
        Ashtray(p);
        break;
      case 1:
        Lollipop(p);
        break;
      case 2:
        Duck(p);
        break;
      case 3:
        Plectrums(p);
        break;
      case 4:
        Note(p);
        break;
      case 5:
        Earplugs(p);
        break;
      default:
        Bottle(p);
        break;
    }
  });
}

}  // namespace zelk::skin
