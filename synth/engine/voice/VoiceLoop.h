#pragma once

#include <array>

#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/VoiceSpan.h"

namespace zelk::engine {

// The per-sample loop over the active voices that VoiceRenderer runs for each span: the
// engine's voice lanes, or a loop a test holds them to.
class VoiceLoop {
public:
  virtual ~VoiceLoop() = default;

  // Renders `frames` samples of the voices at order[0 .. span.activeCount) into out, through
  // the output stage. lfo1 and lfo2 say whether the LFOs modulate anything in this span.
  virtual void ProcessBlock(double* out, int frames, const VoiceSpan& span,
                            const std::array<int, EngineState::kVoices>& order,
                            const FilterCutoff& cutoff, bool lfo1, bool lfo2) = 0;
};

}  // namespace zelk::engine
