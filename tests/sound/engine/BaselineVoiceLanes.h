#pragma once

#include "synth/engine/core/EngineState.h"
#include "synth/engine/lanes/LaneKernels.h"
#include "synth/engine/lanes/VoiceLanes.h"

namespace zelk {

// The engine's voice lanes on the baseline copy of their kernel, whatever this processor runs:
// held to the copy for the widest instructions.
class BaselineVoiceLanes : public engine::VoiceLanes {
public:
  explicit BaselineVoiceLanes(engine::EngineState& state)
      : VoiceLanes(state, engine::LaneKernels::Set::kBaseline) {}
};

}  // namespace zelk
