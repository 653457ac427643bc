#pragma once

#include "synth/engine/modulation/Bezier.h"

namespace zelk::engine {

// The output stage's saturating curve: two quadratic Bezier pieces between -1 and 1 and gentle
// straight slopes beyond, so hot signals keep a little of their level instead of clipping hard.
class DriveShaper {
public:
  // In line: the output stage runs it beside the voice kernel's ladders.
  static double Apply(double x) {
    static constexpr Bezier kNegative{-1.0, -0.25, 0.0, -1.0, -0.96875, 0.0};
    static constexpr Bezier kPositive{0.0, 0.21774193548387, 1.0, 0.0, 0.84375, 0.875};
    if (x <= -1.0) return -1.0 + 0.03125 * (x + 1.0) / 0.75;
    if (x < 0.0) return kNegative.Evaluate(x);
    if (x < 1.0) return kPositive.Evaluate(x);
    return 0.875 + 0.03125 * (x - 1.0) / 0.78225806451613;
  }
};

}  // namespace zelk::engine
