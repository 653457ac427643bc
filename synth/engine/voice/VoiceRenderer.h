#pragma once

#include <memory>

#include "synth/engine/core/EngineState.h"
#include "synth/engine/lanes/VoiceLanes.h"
#include "synth/engine/voice/VoiceLoop.h"
#include "synth/engine/voice/VoiceSpan.h"

namespace zelk::engine {

// Renders the active voices sample by sample between two split points of a block and runs
// their sum through the output stage. Everything that cannot change within the span is worked
// out once per call; the per-sample loop is the voice lanes' kernel, instantiated for each
// combination of the switches it would otherwise test on every sample.
class VoiceRenderer {
public:
  explicit VoiceRenderer(EngineState& state);

  void ProcessBlock(double* out, int frames);
  // Renders through `loop` from now on instead of the engine's own lanes: tests hold the lanes
  // to their baseline code and to the voice-by-voice oracle.
  void UseLoop(std::unique_ptr<VoiceLoop> loop);

private:
  EngineState& mState;
  VoiceLanes mLanes;
  std::unique_ptr<VoiceLoop> mOtherLoop;
  VoiceLoop* mLoop = &mLanes;
};

}  // namespace zelk::engine
