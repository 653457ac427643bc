#pragma once

#include <array>
#include <cstdint>

#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/LadderFilter.h"
#include "synth/engine/lanes/LaneKernels.h"
#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/lanes/VoiceLaneGroup.h"
#include "synth/engine/lanes/VoicePool.h"
#include "synth/engine/voice/VoiceSpan.h"

namespace zelk::engine {

// The voice loop with the voices side by side: the active voices in groups of four lanes, every
// group stepped through a sample before the next sample begins, so the voices draw from the
// shared random source in the same order as one at a time. Oscillators, LFO 1 reads, key
// tracking, the cutoff exponent and the ladder run in the lanes; what is rare or keeps its own
// state per voice (envelopes that move, glides, cycle re-draws, new ladder coefficients, the
// band-pass stage, the overdriven mix) runs lane by lane through the voice's own objects, and
// so does the noise of the noise voice mode, whose draws and re-draws keep the voices' order.
// The groups are the voice pool's, where the voices' phases and ladder stages live; the lanes
// take the rest from the voices when the pool's voices or their order change.
namespace LanesBaseline {
struct VoiceKernel;
}
namespace LanesAvx2 {
struct VoiceKernel;
}

class VoiceLanes {
public:
  // With the widest kernel set this processor runs.
  explicit VoiceLanes(EngineState& state) : VoiceLanes(state, LaneKernels::Best()) {}

  // Renders `frames` samples of the voices at order[0 .. span.activeCount) into out, through
  // the output stage, with the state's cutoff formula. lfo1 and lfo2 say whether the LFOs
  // modulate anything in this span.
  void ProcessBlock(double* out, int frames, const VoiceSpan& span,
                    const std::array<int, EngineState::kVoices>& order, bool lfo1, bool lfo2);

protected:
  // With another kernel set: a loop on the baseline copy, which tests hold to the wider one.
  VoiceLanes(EngineState& state, LaneKernels::Set set);

private:
  // The per-sample loop, compiled once for each instruction set (LaneKernels.cpp).
  friend struct LanesBaseline::VoiceKernel;
  friend struct LanesAvx2::VoiceKernel;

  using Double = LaneMath::Double;
  using Int = LaneMath::Int;
  using Mask = LaneMath::Mask;
  static constexpr int kWidth = LaneMath::kWidth;
  // The most groups that carry voices.
  static constexpr int kGroups = EngineState::kVoices / LaneMath::kWidth;
  // Envelopes run this many samples ahead of the lanes, each voice in a tight loop of its own.
  static constexpr int kChunk = 32;

  using OscillatorLanes = VoiceLaneGroup::Oscillator;
  using Group = VoiceLaneGroup;
  // What feeding one sample hands the ladders and the output stage: each group's input, its
  // envelope's level and the ladder's coefficients (and the cutoff, for the band-pass stage) as
  // they stood at that sample, and the output volume.
  struct SampleFeed {
    std::array<Double, kGroups> x, amp, tune, resQuad, cutoffHz;
    double volume;
    double vibrato;  // LFO 2's pitch factor, which every group's feed of the sample takes
  };

  // The envelopes' next `count` values, voice by voice, for the groups whose envelopes move.
  void RunEnvelopes(int count);
  void Load(const VoiceSpan& span, const std::array<int, EngineState::kVoices>& order);
  void LoadOscillator(OscillatorLanes& lanes, int lane, const Oscillator& osc, bool run) const;
  // Sets the lane's width and what it gives.
  void SetWidth(OscillatorLanes& lanes, int lane, double width) const;
  // A lane without a voice stays silent: no level, no step, no ladder movement.
  void ClearOscillator(OscillatorLanes& lanes, int lane) const;

  // Out of line and compiled for the baseline, so vectors are passed by reference: the caller
  // may be compiled for AVX2.
  // Finishes the lanes' phase steps whose phase left [0, 1], lane by lane in voice order.
  void KeepInCycle(Group& group);
  // The noise voice mode: each lane's noise of the first oscillator, the end of its cycle, the
  // noise of the second and the end of its cycle, lane by lane in voice order, as one voice
  // at a time draws them.
  void NextNoise(Group& group, Double& out1, Double& out2);
  // The lane's oscillator past the end of its cycle: the voice's own object wraps it and
  // re-draws, and the lane takes what it drew.
  void Settle(OscillatorLanes& lanes, int lane, Oscillator& osc, double baseLevel,
              double baseWidth);
  // New cutoffs for the lanes whose exponent or tracking moved.
  void UpdateCutoffs(Group& group, const Double& exponent, const Double& tracking);

  EngineState& mState;
  const WaveTableBank& mBank;
  const float* mFalling;
  LaneKernels::Set mSet;
  int mGroupCount = 0;
  bool mLoaded = false;  // whether the groups hold the voices' settings
  int mLoadedCount = 0;
  std::array<int, EngineState::kVoices> mLoadedOrder{};
  std::array<Group, VoicePool::kGroups>& mGroups;
  alignas(32) double mAmp[kGroups][kChunk][LaneMath::kWidth] = {};
  alignas(32) double mFilter[kGroups][kChunk][LaneMath::kWidth] = {};
  alignas(32) double mLfo1[kGroups][kChunk][LaneMath::kWidth] = {};  // LFO 1 at each group's offset
  // Two chunks of feeds: the ladders' and the one being fed.
  std::array<std::array<SampleFeed, kChunk>, 2> mFeed{};
  std::array<double, kChunk> mTotal{};  // the voices' sum per sample of the ladders' chunk
};

}  // namespace zelk::engine
