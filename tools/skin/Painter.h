#pragma once

#include "tools/skin/Palette.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace zelk::skin {

enum class Align { kLeft, kCentre, kRight };

// Size of a piece of set text, in pixels.
struct TextExtent {
  double width;
  double height;
};

// Drawing helpers shared by every image: shapes, gradients, soft shadows and text on one cairo
// context.
class Painter {
public:
  explicit Painter(cairo_t* context) : cr(context) {}

  cairo_t* Context() const { return cr; }

  void Colour(const Rgb& c, double alpha = 1.0) const;
  void RoundedRect(double x, double y, double w, double h, double r) const;
  void Circle(double cx, double cy, double r) const;

  // Vertical gradient from top colour to bottom colour over (y0, y1), set as source.
  void VerticalGradient(double y0, const Rgb& top, double y1, const Rgb& bottom,
                        double alpha = 1.0) const;
  // Radial gradient lit from the skin's light direction over a disc, set as source.
  void LitDisc(double cx, double cy, double r, const Rgb& light, const Rgb& dark) const;

  // Soft shadow of whatever shape the callback builds as the current path; blur radius in pixels.
  void Shadow(const std::function<void()>& shape, double dx, double dy, double blur, double alpha,
              const Rgb& colour = {0, 0, 0}) const;

  // Sets one line of text with its baseline at y. Font as a pango description ("DejaVu Sans Bold
  // 7px"). A stroke width above 0 also strokes the letters' outlines, making them heavier.
  TextExtent Text(const std::string& text, const std::string& font, double x, double y, Align align,
                  const Rgb& colour, double alpha = 1.0, double strokeWidth = 0.0) const;
  TextExtent Measure(const std::string& text, const std::string& font) const;

private:
  cairo_t* cr;
};

}  // namespace zelk::skin
