#pragma once

#include <array>

#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/Oscillator.h"

namespace zelk::engine {

// What the voice loop needs of a span of samples that cannot change within it, worked out once
// per render call.
struct VoiceSpan {
  double preGain;
  double bend1;
  double bend2;
  double depth1;
  double depth2;
  double volume;
  int activeCount;
  OscShape shape1;
  OscShape shape2;
  bool noise;  // the noise voice mode: the oscillators render coloured noise
  std::array<bool, EngineState::kVoices> run1;  // by order position
  std::array<bool, EngineState::kVoices> run2;
};

}  // namespace zelk::engine
