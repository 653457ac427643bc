#pragma once

#include "tools/skin/Surface.h"

namespace zelk::skin {

// The two wheels seen through their slots: a ribbed rubber cylinder, 64 frames from fully down
// to fully up, with the centre mark turning with it.
class WheelArt {
public:
  static constexpr int kFrames = 64;
  static constexpr int kHeight = 95;

  // Pitch wheel (white mark) and modulation wheel (orange mark).
  static Surface Strip(int width, bool pitch);
};

}  // namespace zelk::skin
