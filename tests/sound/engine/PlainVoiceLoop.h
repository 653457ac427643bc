#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/VoiceSpan.h"

namespace zelk {

// The voices one at a time, every formula worked out on every sample from the voice's own
// objects (no lanes, no remembered cutoffs): the oracle the engine's voice lanes are held to.
class PlainVoiceLoop {
public:
  explicit PlainVoiceLoop(zelk::engine::EngineState& state);

  void ProcessBlock(double* out, int frames, const zelk::engine::VoiceSpan& span,
                    const std::array<int, zelk::engine::EngineState::kVoices>& order, bool lfo1,
                    bool lfo2);

private:
  template <bool kLfo1, bool kLfo2, bool kFeedback, bool kNoise>
  void Run(double* out, int frames, const zelk::engine::VoiceSpan& span,
           const std::array<int, zelk::engine::EngineState::kVoices>& order,
           const zelk::engine::FilterCutoff& cutoff);

  using RunFn = void (PlainVoiceLoop::*)(double*, int, const zelk::engine::VoiceSpan&,
                                         const std::array<int, zelk::engine::EngineState::kVoices>&,
                                         const zelk::engine::FilterCutoff&);
  // Run for each combination of the switches, indexed by their bits (LFO 1 the highest).
  template <std::size_t... kBits>
  static constexpr std::array<RunFn, sizeof...(kBits)> Runs(std::index_sequence<kBits...>) {
    return {&PlainVoiceLoop::Run<(kBits & 8) != 0, (kBits & 4) != 0, (kBits & 2) != 0,
                                 (kBits & 1) != 0>...};
  }

  zelk::engine::EngineState& mState;
  const float* mFalling;
};

}  // namespace zelk
