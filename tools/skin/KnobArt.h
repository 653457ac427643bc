#pragma once

#include "tools/skin/Painter.h"
#include "tools/skin/Surface.h"

namespace zelk::skin {

// Rotary controls: the three knob sizes, the ten-position sync knob and the drive knob's halo.
// The body keeps its lighting while the pointer and the grip turn through 300 degrees.
class KnobArt {
public:
  static constexpr double kSweepDegrees = 300.0;

  static Surface CapKnobStrip();   // 24 x 24, 136 frames
  static Surface TinyKnobStrip();  // 16 x 16, 135 frames
  static Surface BigKnobStrip();   // 36 x 36, 136 frames
  static Surface SyncKnobStrip();  // 44 x 36, 10 frames

  // The halo around the drive knob drawn over the panel under it: 132 x 92, 30 frames, opaque,
  // the first frame identical to the panel.
  static Surface DriveGlowStrip(const Surface& panel);

  // Angle in radians, 0 pointing up, for a position 0..1 over the given sweep in degrees.
  static double Angle(double position, double sweepDegrees = kSweepDegrees);
};

}  // namespace zelk::skin
