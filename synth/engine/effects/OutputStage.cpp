/*
 * Sets the output stage's rate-dependent values, then clears its running state.
 */
#include "synth/engine/effects/OutputStage.h"

namespace zelk::engine {

OutputStage::OutputStage() { Prepare(44100.0); }

void OutputStage::Prepare(double sampleRate) {
  mHighPass.Prepare(sampleRate);
  mDcBlocker.Prepare(sampleRate);
  // At 44100 Hz this is exp(-1 / 22.05), about 0.956.
  mSmoothing = std::exp(-1.0 / (0.0005 * sampleRate));
  Reset();
}

void OutputStage::Reset() {
  mHighPass.Reset();
  mDcBlocker.Reset();
  mPreviousDrive = 0.0;
  mState = 0.0;
}

}  // namespace zelk::engine
