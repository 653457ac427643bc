#include "synth/engine/voice/LadderFilter.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

void LadderFilter::Prepare(double sampleRate) {
  mSampleRate = sampleRate;
  ComputeCoefficients();
}

void LadderFilter::ComputeCoefficients() {
  double fc = mCutoff / mSampleRate;
  // Resonance needs headroom below Nyquist to stay stable.
  if (mResonance != 0.0) fc = std::min(fc, mResonance < 0.25 ? 0.5 - mResonance : 0.25);
  const double f2 = 2.0 * fc;
  const double acr = -3.9364 * f2 * f2 + 1.8409 * f2 + 0.9968;
  mResQuad = 4.0 * mResonance * acr;
  // The tuning is a function of fc alone: a resonance change that leaves fc as it was (no cap
  // reached) keeps it, and skips the exponential.
  if (fc == mFc) return;
  mFc = fc;
  const double fcr = 1.873 * f2 * f2 * f2 + 0.4955 * f2 * f2 - 0.649 * f2 + 0.9988;
  mTune = 40000.0 * (1.0 - std::exp(-6.28318530717959 * fcr * fc));
}

}  // namespace zelk::engine
