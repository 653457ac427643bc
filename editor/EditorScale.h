#pragma once

// The scale of the 75 % views; their skin copies are made with it, and some widgets place
// themselves from their full-size positions with it.
constexpr double kSmallViewScale = 0.75;

inline int ScaleCoordinate(int c, bool fullSize) {
  return fullSize ? c : static_cast<int>(c * kSmallViewScale);
}
