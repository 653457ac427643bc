#pragma once

#include "tools/skin/Painter.h"
#include "tools/skin/Surface.h"

#include <functional>

namespace zelk::skin {

// Builds a vertical strip of equal frames: each frame is drawn in its own coordinates and clipped
// to its own rectangle, so nothing bleeds into the neighbouring frames.
class FrameStrip {
public:
  // Frame position runs 0..1 from the first frame to the last (0 for a single frame).
  using DrawFrame = std::function<void(const Painter&, int frame, double position)>;

  static Surface Build(int width, int frameHeight, int frames, const DrawFrame& draw);
};

}  // namespace zelk::skin
