#include "synth/engine/effects/OutputStage.h"

namespace zelk::engine {

OutputStage::OutputStage() { SetSampleRate(44100.0); }

void OutputStage::SetSampleRate(double sampleRate) {
  mHighPass.SetSampleRate(sampleRate);
  mDcBlocker.SetSampleRate(sampleRate);
  mPreviousDrive = 0.0;
  mState = 0.0;
  mSmoothing = std::exp(-1.0 / (0.0005 * sampleRate));
}

}  // namespace zelk::engine
