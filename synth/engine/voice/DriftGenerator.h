#pragma once

#include "synth/engine/voice/RandomSource.h"

namespace zelk::engine {

// Slow random wander: a triangular bump of random height and random length, advanced once per
// oscillator cycle. Heights and length spreads are clamped Gaussian draws.
class DriftGenerator {
public:
  explicit DriftGenerator(RandomSource& random) : mRandom(random) {}

  // Sets both the current rate and the base rate (phase advance per call).
  void SetRate(double rate) { mRate = mBaseRate = rate; }
  void SetRateSpread(double spread) { mRateSpread = spread; }

  double Next();

private:
  RandomSource& mRandom;
  double mPhase = 0.0;
  double mRate = 0.0;
  double mValue = 0.0;
  double mBaseRate = 0.0;
  double mRateSpread = 0.0;
};

}  // namespace zelk::engine
