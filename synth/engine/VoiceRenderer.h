#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "synth/engine/EngineState.h"
#include "synth/engine/FilterCutoff.h"
#include "synth/engine/VoiceLanes.h"
#include "synth/engine/VoiceSpan.h"

// Renders the active voices sample by sample between two split points of a block and runs
// their sum through the output stage. Everything that cannot change within the span is worked
// out once per call; the per-sample loop is instantiated for each combination of the switches
// it would otherwise test on every sample.
class VoiceRenderer {
public:
  explicit VoiceRenderer(EngineState& state);

  void Render(double* out, int frames);
  // Hands the voices their running state back before anything else reads or changes them
  // (events, retriggers, smoother steps, the end of a render call).
  void SyncVoices() { mLanes.Sync(); }

  // The pool in rendering order: active voices first.
  const std::array<int, EngineState::kVoices>& Order() const { return mOrder; }

private:
  template <bool kLfo1, bool kLfo2, bool kFeedback, bool kNoise, bool kPlain>
  void Run(double* out, int frames, const VoiceSpan& span);

  using RunFn = void (VoiceRenderer::*)(double*, int, const VoiceSpan&);
  // Run for each combination of the switches, indexed by their bits (LFO 1 the highest).
  template <bool kPlain, std::size_t... kBits>
  static constexpr std::array<RunFn, sizeof...(kBits)> Runs(std::index_sequence<kBits...>) {
    return {&VoiceRenderer::Run<(kBits & 8) != 0, (kBits & 4) != 0, (kBits & 2) != 0,
                                (kBits & 1) != 0, kPlain>...};
  }

  int SortActiveFirst();

  EngineState& mState;
  FilterCutoff mCutoff;
  const float* mFalling;
  VoiceLanes mLanes;
  std::array<int, EngineState::kVoices> mOrder;
};
