#pragma once

#include "tools/skin/Surface.h"

namespace zelk::skin {

// Things left lying on the panel, one per "clutter" value, 184 x 124 per frame: an ashtray with
// a cigarette, a lollipop, a rubber duck, plectrums, a scribbled note, earplugs and a bottle.
class ClutterArt {
public:
  static constexpr int kWidth = 184;
  static constexpr int kFrameHeight = 124;
  static constexpr int kFrames = 7;

  static Surface Strip();
};

}  // namespace zelk::skin
