#pragma once

// The 75 % views place some widgets from their full-size positions.
constexpr double kSmallViewScale = 0.75;

inline int ScaleCoordinate(int c, bool fullSize) {
  return fullSize ? c : static_cast<int>(c * kSmallViewScale);
}
