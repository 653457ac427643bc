#pragma once

#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/VoiceSpan.h"

namespace zelk::engine {

// Renders the active voices sample by sample between two split points of a block and runs
// their sum through the output stage. Everything that cannot change within the span is worked
// out once per call; the per-sample loop is the engine's (its voice lanes, whose kernel is
// instantiated for each combination of the switches it would otherwise test on every sample).
class VoiceRenderer {
public:
  explicit VoiceRenderer(EngineState& state) : mState(state) {}

  template <class Loop>
  void ProcessBlock(Loop& loop, double* out, int frames) {
    PrepareSpan();
    loop.ProcessBlock(out, frames, mSpan, mState.voices.Order(), mLfo1, mLfo2);
  }

private:
  // The span's settings and the active voices in rendering order.
  void PrepareSpan();

  EngineState& mState;
  VoiceSpan mSpan{};
  bool mLfo1 = false;  // whether the LFOs modulate anything in this span
  bool mLfo2 = false;
};

}  // namespace zelk::engine
