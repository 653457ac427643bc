#pragma once

#include "tools/skin/Palette.h"
#include "tools/skin/Surface.h"

namespace zelk::skin {

// Pictures that the editor adds onto the panel as light, and the version read-out's digits.
class LightArt {
public:
  // 30 x 31, black where there is no light, drawn additively over the panel's unlit lens.
  static Surface Glow(const Rgb& colour);
  // 4 x 8 per frame: digits 0 to 9, a spare 0 and a dot, each below a blank row.
  static Surface Digits();
  // The same for the 75 % views, drawn for their size: 3 x 6 per frame.
  static Surface SmallDigits();
};

}  // namespace zelk::skin
