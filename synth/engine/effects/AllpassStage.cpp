/*
 * Recomputes the stage's exponent and gain whenever its sample rate or break frequency changes.
 */
#include "synth/engine/effects/AllpassStage.h"

#include <numbers>

namespace zelk::engine {

AllpassStage::AllpassStage() {
  mRateTerm = -2.0 * std::numbers::pi / mSampleRate;
  Recompute();
}

void AllpassStage::Prepare(double sampleRate) {
  if (!(sampleRate > 0.0)) return;
  mSampleRate = sampleRate;
  mRateTerm = -2.0 * std::numbers::pi / mSampleRate;
  Recompute();
}

void AllpassStage::SetFrequency(double frequency) {
  // Skips the exponential when the frequency is unchanged.
  if (frequency == mFrequency) return;
  mFrequency = frequency;
  Recompute();
}

void AllpassStage::Recompute() {
  mFrequencyTerm = mRateTerm * mFrequency;
  // ProcessModulated uses this formula too, so both must change together.
  mGain = 112500.0 * (1.0 - std::exp(mFrequencyTerm));
}

}  // namespace zelk::engine
