/*
 * Bends samples beyond +-0.5 towards the ceiling, working on magnitudes and putting the sign back.
 */
#include "synth/engine/effects/SoftLimiter.h"

#include <algorithm>
#include <cmath>

#include "synth/engine/modulation/Bezier.h"

namespace zelk::engine {

double SoftLimiter::Apply(double x) {
  static constexpr Bezier kKnee{0.5, kCeiling, 2.0, 0.5, kCeiling, kCeiling};
  const double magnitude = std::fabs(x);
  if (magnitude <= 0.5) return x;
  const double limited = magnitude >= 2.0 ? kCeiling : kKnee.Evaluate(magnitude);
  return std::copysign(limited, x);
}

double SoftLimiter::ProcessBlock(double* samples, int frames) {
  double largest = 0.5;
  for (int i = 0; i < frames; ++i) {
    // Measured before Apply overwrites the sample, since the overload describes the input.
    largest = std::max(largest, std::fabs(samples[i]));
    samples[i] = Apply(samples[i]);
  }
  // A peak of 1.25 gives 0.75; from 1.5 up the result stays 1.
  return std::clamp(largest - 0.5, 0.0, 1.0);
}

}  // namespace zelk::engine
