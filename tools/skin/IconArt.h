#pragma once

#include "tools/skin/Surface.h"

namespace zelk::skin {

// The program's icon for desktops: one of the panel's big knobs, its pointer at the top and its
// drive halo lit, on a square of the panel.
class IconArt {
public:
  static constexpr int kSize = 256;

  static Surface Icon();
};

}  // namespace zelk::skin
