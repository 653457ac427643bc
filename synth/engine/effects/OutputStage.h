#pragma once

#include <algorithm>
#include <cmath>

#include "synth/engine/effects/DcBlocker.h"
#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/DriveShaper.h"

namespace zelk::engine {

// After the voices are summed: the output high-pass, the drive shaper whose level is followed
// by a smoothed envelope (or, with feedback, fed back half of its last output), and the blend
// of the distorted and the clean signal. The blend passes a DC blocker, since the shaper's
// curve is not symmetric and the high-pass before it cannot remove the offset it makes.
class OutputStage {
public:
  OutputStage();

  // Clears the high-pass, the drive state and the DC blocker; the drive smoothing has a 0.5 ms time
  // constant.
  void Prepare(double sampleRate);
  // Clears the high-pass, the drive state and the DC blocker.
  void Reset();
  void SetHighPassFrequency(double frequency) { mHighPass.SetFrequency(frequency); }
  double HighPassFrequency() const { return mHighPass.Frequency(); }

  // sum: the voices' sum times the pre-gain. distortion: 0.1..1 from "drive".
  template <bool kFeedback>
  double Process(double sum, double distortion, double volume) {
    const double h = mHighPass.Process(sum);
    double d = DriveShaper::Apply(h);
    double driven;
    if constexpr (kFeedback) {
      d += 0.5 * mPreviousDrive;
      mState = d + (mState - d) * mSmoothing;
      driven = d * std::fabs(mState);
    } else {
      mState = d + (mState - d) * mSmoothing;
      driven = std::fabs(mState) * h;
    }
    mPreviousDrive = std::clamp(driven, -1.0, 1.0);
    return mDcBlocker.Process(driven * distortion + h) * volume;
  }

private:
  Biquad mHighPass{Biquad::kHighPass};
  DcBlocker mDcBlocker;
  double mPreviousDrive = 0.0;
  double mState = 0.0;
  double mSmoothing = 0.0;
};

}  // namespace zelk::engine
