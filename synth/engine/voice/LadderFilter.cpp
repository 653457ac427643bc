#include "synth/engine/voice/LadderFilter.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

void LadderFilter::Retune(Tuning<double>& t, double cutoffHz) const {
  // From the cutoff as stored: on x87 a value in a register may hold more bits.
  t.cutoffHz = StoredDouble(cutoffHz);
  double fc = t.cutoffHz / mSampleRate;
  // Resonance needs headroom below Nyquist to stay stable.
  if (mResonance != 0.0) fc = std::min(fc, mResonance < 0.25 ? 0.5 - mResonance : 0.25);
  const double f2 = 2.0 * fc;
  const double acr = -3.9364 * f2 * f2 + 1.8409 * f2 + 0.9968;
  t.resQuad = 4.0 * mResonance * acr;
  // A resonance change that leaves fc as it was (no cap reached) keeps the tuning, and so does
  // a cutoff change above the cap: both skip the exponential.
  if (fc == t.fc) return;
  t.fc = fc;
  const double fcr = 1.873 * f2 * f2 * f2 + 0.4955 * f2 * f2 - 0.649 * f2 + 0.9988;
  t.tune = 40000.0 * (1.0 - std::exp(-6.28318530717959 * fcr * fc));
}

}  // namespace zelk::engine
