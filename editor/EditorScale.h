#pragma once

#include "graphics/IBox.h"

namespace zelk::editor {

// The scale of the 75 % views; their skin copies are made with it, and some widgets place
// themselves from their full-size positions with it.
constexpr double kSmallViewScale = 0.75;

// The large views (150 % and 200 %) are the 75 % and full-size views with every image drawn at
// twice the size and every box, hit box and pixel distance doubled.
constexpr int kLargeViewFactor = 2;

// Sliders and the mode column map a press to a value inside these margins at either end of
// their picture, at the 75 % and full-size views; the large views double them.
constexpr int kTravelMargin = 6;

inline int ScaleCoordinate(int c, bool fullSize) {
  return fullSize ? c : static_cast<int>(c * kSmallViewScale);
}

inline graphics::IBox ScaleBox(const graphics::IBox& b, int factor) {
  return graphics::IBox{b.left * factor, b.top * factor, b.right * factor, b.bottom * factor};
}

}  // namespace zelk::editor
