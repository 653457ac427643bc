#pragma once

#include <cstdint>

#include "graphics/IRgba.h"

namespace zelk::graphics {

// Font and placement of a text drawn with DrawLabel.
struct ITextStyle {
  enum Style : int32_t { kNormal = 0, kBold = 1, kItalic = 2 };
  enum Align : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };

  char font[32] = "Arial";
  int32_t size = 14;
  IRgba colour;
  int32_t style = kNormal;
  int32_t align = kLeft;
  int32_t orientation = 0;  // degrees
};

}  // namespace zelk::graphics
