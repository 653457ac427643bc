/*
 * Chooses the curve piece by range, so each Bezier is evaluated only inside its own unit interval;
 * beyond -1 and 1 the output is constant.
 */
#include "synth/engine/voice/SoftClipper.h"

#include "synth/engine/modulation/Bezier.h"

namespace zelk::engine {

double SoftClipper::Apply(double x) {
  static constexpr Bezier kNegative{-1.0, -0.125, 0.0, -0.875, -0.875, 0.0};
  static constexpr Bezier kPositive{0.0, 0.14285714285714, 1.0, 0.0, 1.0, 1.0};
  if (x <= -1.0) return -0.875;
  if (x < 0.0) return kNegative.Evaluate(x);
  if (x < 1.0) return kPositive.Evaluate(x);
  return 1.0;
}

}  // namespace zelk::engine
