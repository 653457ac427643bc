#pragma once

namespace zelk::skin {

// A rectangle in panel pixels: left and top inclusive, right and bottom exclusive.
struct Box {
  int left;
  int top;
  int right;
  int bottom;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr double CentreX() const { return (left + right) / 2.0; }
  constexpr double CentreY() const { return (top + bottom) / 2.0; }
};

}  // namespace zelk::skin
