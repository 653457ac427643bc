/*
 * Keeps two mappings over voices whose indices never change: mOrder lists the voices by rendering
 * place, and mSlot says which lane holds each voice's running state. Slot s is lane s % kWidth of
 * group s / kWidth. State is read and written through mSlot, while Arrange and Place keep both
 * mappings in step as voices start and stop.
 */
#include "synth/engine/lanes/VoicePool.h"

namespace zelk::engine {

VoicePool::VoicePool(const WaveTableBank& bank, RandomSource& random)
    : mVoices(MakeVoices(bank, random, std::make_index_sequence<kVoices>{})) {
  for (int i = 0; i < kVoices; ++i) mOrder[i] = mSlot[i] = i;
}

void VoicePool::SetResonance(double resonance) {
  if (mFilter.SetResonance(resonance)) RetuneAll();
}

// Goes by voice and so skips lanes that belong to none. Each ladder keeps its cutoff; only the
// coefficients derived from it change.
void VoicePool::RetuneAll() {
  for (int voice = 0; voice < kVoices; ++voice) {
    LadderFilter::Tuning<LaneMath::Double>& tuning = GroupOf(mSlot[voice]).tuning;
    const int lane = mSlot[voice] % kWidth;
    LadderFilter::Tuning<double> t = tuning.Lane(lane);
    mFilter.Retune(t, t.cutoffHz);
    tuning.SetLane(lane, t);
  }
}

void VoicePool::Prepare(double sampleRate) {
  // The filter needs the new rate before the ladders are retuned, since their coefficients depend
  // on it.
  mFilter.Prepare(sampleRate);
  RetuneAll();
  for (int i = 0; i < kVoices; ++i) {
    Voice& voice = Edit(i);
    voice.outputEnvelope.Prepare(sampleRate);
    voice.filterEnvelope.Prepare(sampleRate);
    voice.bandPass.Prepare(sampleRate);
    SetLadder(i, {});
  }
}

void VoicePool::Reset() {
  for (int i = 0; i < kVoices; ++i) {
    // Direct access is enough, because ClearFilter goes through Edit and marks the pool changed.
    mVoices[i].outputEnvelope.Reset();
    ClearFilter(i);
  }
}

void VoicePool::ClearFilter(int voice) {
  Voice& v = Edit(voice);
  v.filterEnvelope.Reset();
  v.bandPass.Reset();
  SetLadder(voice, {});
}

double VoicePool::Phase(int voice, int oscillator) const {
  const int slot = mSlot[voice];
  const VoiceLaneGroup& group = GroupOf(slot);
  return (oscillator == 0 ? group.osc1 : group.osc2).phase[slot % kWidth];
}

void VoicePool::SetPhase(int voice, int oscillator, double phase) {
  const int slot = mSlot[voice];
  VoiceLaneGroup& group = GroupOf(slot);
  (oscillator == 0 ? group.osc1 : group.osc2).phase[slot % kWidth] = phase;
}

LadderFilter::State<double> VoicePool::Ladder(int voice) const { return Take(mSlot[voice]).ladder; }

LadderFilter::Tuning<double> VoicePool::Tuning(int voice) const {
  return Take(mSlot[voice]).tuning;
}

// Only the stages are replaced; phases, tuning and cutoff memo go back as they were taken.
void VoicePool::SetLadder(int voice, const LadderFilter::State<double>& stages) {
  Running running = Take(mSlot[voice]);
  running.ladder = stages;
  Put(mSlot[voice], running);
}

VoicePool::Running VoicePool::Take(int slot) const {
  const VoiceLaneGroup& group = GroupOf(slot);
  const int lane = slot % kWidth;
  return {group.osc1.phase[lane],          group.osc2.phase[lane],
          group.ladder.Lane(lane),         group.tuning.Lane(lane),
          group.cutoffMemo.exponent[lane], group.cutoffMemo.keyTracking[lane]};
}

// Must write every field that Take reads, or a voice would lose that part of its state when it
// changes lanes.
void VoicePool::Put(int slot, const Running& running) {
  VoiceLaneGroup& group = GroupOf(slot);
  const int lane = slot % kWidth;
  group.osc1.phase[lane] = running.phase1;
  group.osc2.phase[lane] = running.phase2;
  group.ladder.SetLane(lane, running.ladder);
  group.tuning.SetLane(lane, running.tuning);
  group.cutoffMemo.exponent[lane] = running.memoExponent;
  group.cutoffMemo.keyTracking[lane] = running.memoKeyTracking;
}

// Each idle voice found is swapped with the next active one, so active voices keep their relative
// order: idle 3, active 5, active 7 becomes 5, 7, 3.
int VoicePool::Arrange() {
  bool moved = false;
  int active = 0;
  for (int p = 0; p < kVoices; ++p) {
    if (!mVoices[mOrder[p]].IsActive()) {
      int q = p + 1;
      while (q < kVoices && !mVoices[mOrder[q]].IsActive()) ++q;
      if (q == kVoices) break;
      std::swap(mOrder[p], mOrder[q]);
      moved = true;
    }
    ++active;
  }
  // A changed count matters even without a swap. When 6 active voices become 5, the last one keeps
  // its place in the order but must leave slot 5, which lies in the active voices' last group.
  if (moved || active != mActive) Place(active);
  mActive = active;
  return active;
}

void VoicePool::Place(int active) {
  // The first slot past the active groups: 5 active voices give 8, and 13 give 16.
  const int firstFree = (active + kWidth - 1) / kWidth * kWidth;
  std::array<int, kVoices> place;
  std::array<bool, kGroups * kWidth> taken{};
  for (int k = 0; k < kVoices; ++k) {
    const int voice = mOrder[k];
    // Idle voices already past the active groups stay where they are, which saves a move; -1 marks
    // those that still need a slot.
    place[voice] = k < active ? k : mSlot[voice] >= firstFree ? mSlot[voice] : -1;
    if (place[voice] >= 0) taken[place[voice]] = true;
  }
  int free = firstFree;
  // The search cannot run off the end: rounding up passes over at most kWidth - 1 slots, and the
  // pool has kWidth more slots than voices.
  for (int k = active; k < kVoices; ++k) {
    const int voice = mOrder[k];
    if (place[voice] >= 0) continue;
    while (taken[free]) ++free;
    place[voice] = free;
    taken[free] = true;
  }
  // All moving states are lifted out before any is put down, because one voice's new slot may be
  // another's old one.
  std::array<Running, kVoices> moving;
  for (int voice = 0; voice < kVoices; ++voice) {
    if (place[voice] != mSlot[voice]) moving[voice] = Take(mSlot[voice]);
  }
  for (int voice = 0; voice < kVoices; ++voice) {
    if (place[voice] == mSlot[voice]) continue;
    Put(place[voice], moving[voice]);
    mSlot[voice] = place[voice];
  }
}

}  // namespace zelk::engine
