/*
 * Draws a new height and rate whenever the phase wraps.
 */
#include "synth/engine/voice/DriftGenerator.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

double DriftGenerator::Next() {
  mPhase += mRate;
  if (mPhase > 1.0) {
    double a, c;
    mRandom.GaussianPair(a, c);
    mRate = std::max((std::clamp(a, -1.5, 1.5) * mRateSpread + 1.0) * mBaseRate, 0.0001);
    mValue = std::clamp(c, -1.5, 1.5);
    mPhase -= 1.0;
  }
  // Zero at both ends of the phase, so a new height causes no jump.
  return (1.0 - 2.0 * std::abs(0.5 - mPhase)) * mValue;
}

}  // namespace zelk::engine
