#pragma once

#include <array>
#include <utility>

#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/lanes/VoiceLaneGroup.h"
#include "synth/engine/voice/LadderFilter.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/Voice.h"
#include "synth/engine/voice/WaveTableBank.h"

namespace zelk::engine {

class VoiceLanes;

// The engine's voices and the lane groups their running state lives in. Every voice has a place
// in the lanes, the active ones first in the order they render in, so the voice kernel steps the
// phases and ladder stages and retunes the ladders where they are kept and nothing is handed
// back. Outside the kernel
// the voices are read through operator[] and changed through Edit, which has the lanes take the
// voices' settings again before their next span.
class VoicePool {
public:
  static constexpr int kVoices = 16;
  static constexpr int kWidth = LaneMath::kWidth;
  // The lanes that the active voices' last group leaves over carry no voice, so the voices that
  // are silent need places beyond them: one group more than the voices fill.
  static constexpr int kGroups = kVoices / kWidth + 1;
  using Voices = std::array<Voice, kVoices>;

  VoicePool(const WaveTableBank& bank, RandomSource& random);
  VoicePool(const VoicePool&) = delete;
  VoicePool& operator=(const VoicePool&) = delete;

  const Voice& operator[](int voice) const { return mVoices[voice]; }
  const Voice* begin() const { return mVoices.data(); }
  const Voice* end() const { return mVoices.data() + kVoices; }
  Voice& Edit(int voice) {
    mChanged = true;
    return mVoices[voice];
  }
  Voices& EditAll() {
    mChanged = true;
    return mVoices;
  }
  // Settings outside the voices that the lanes read (the mix, the glide) may have changed.
  void MarkChanged() { mChanged = true; }
  // Whether anything was changed since the last call.
  bool TakeChanged() { return std::exchange(mChanged, false); }

  // The resonance of every voice's ladder; a change retunes them all.
  void SetResonance(double resonance);
  // Every voice set up for the rate and silent, its filters cleared.
  void Prepare(double sampleRate);
  // Every voice silent, its filters cleared.
  void Reset();
  // The voice's filter envelope, ladder stages and band-pass stage cleared; the rate stays the
  // one the pool was prepared for.
  void ClearFilter(int voice);

  // The voice's running state, wherever the lanes keep it. oscillator: 0 or 1.
  double Phase(int voice, int oscillator) const;
  void SetPhase(int voice, int oscillator, double phase);
  LadderFilter::State<double> Ladder(int voice) const;
  void SetLadder(int voice, const LadderFilter::State<double>& stages);
  LadderFilter::Tuning<double> Tuning(int voice) const;
  // What every voice's ladder shares: the resonance and the rate.
  const LadderFilter& Filter() const { return mFilter; }

  // Puts the active voices first, each keeping its place where it can, and moves the running
  // state of those that change place; returns how many are active. Once per span.
  int Arrange();
  // The voices by place, active first.
  const std::array<int, kVoices>& Order() const { return mOrder; }

private:
  friend class VoiceLanes;

  struct Running {
    double phase1, phase2;
    LadderFilter::State<double> ladder;
    LadderFilter::Tuning<double> tuning;
    double memoExponent, memoKeyTracking;
  };

  VoiceLaneGroup& GroupOf(int slot) { return mGroups[slot / kWidth]; }
  const VoiceLaneGroup& GroupOf(int slot) const { return mGroups[slot / kWidth]; }
  Running Take(int slot) const;
  void Put(int slot, const Running& running);
  // The active voices at places 0 .. active - 1 in order, the others past their last group.
  void Place(int active);
  // Every voice's ladder coefficients worked out again for its cutoff.
  void RetuneAll();

  template <std::size_t... I>
  static Voices MakeVoices(const WaveTableBank& bank, RandomSource& random,
                           std::index_sequence<I...>) {
    return {((void)I, Voice(bank, random))...};
  }

  std::array<VoiceLaneGroup, kGroups> mGroups{};
  LadderFilter mFilter;
  Voices mVoices;
  std::array<int, kVoices> mOrder;
  std::array<int, kVoices> mSlot;  // each voice's place in the lanes
  int mActive = 0;
  bool mChanged = true;
};

}  // namespace zelk::engine
