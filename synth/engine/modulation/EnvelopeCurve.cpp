/*
 * Computes the envelope shape and tabulates it in both directions, so a phase falling from 1 to 0
 * reads a rise from one table and a fall from the other.
 */
#include "synth/engine/modulation/EnvelopeCurve.h"

#include "synth/engine/modulation/Bezier.h"

namespace zelk::engine {

double EnvelopeCurve::Shape(double x) {
  static constexpr Bezier kKnee{0.0, 0.71875, 0.875, 0.0, 0.125, 0.75};
  if (x <= 0.0) return 0.0;
  if (x < 0.875) return kKnee.Evaluate(x);
  if (x < 1.0) return 0.75 + 2.0 * (x - 0.875);
  return 1.0;
}

const EnvelopeCurve& EnvelopeCurve::Shared() {
  // A function-local static is built exactly once even if two instances start together.
  static const EnvelopeCurve curve;
  return curve;
}

EnvelopeCurve::EnvelopeCurve() : mRising(kSize), mFalling(kSize) {
  for (int i = 0; i < kSize; ++i) {
    const double x = static_cast<double>(i) / kSize;
    // Entry 0 is Shape(1) = 1, so a rising stage reaches full level as its phase runs out.
    mRising[i] = static_cast<float>(Shape(1.0 - x));
    mFalling[i] = static_cast<float>(Shape(x));
  }
}

}  // namespace zelk::engine
