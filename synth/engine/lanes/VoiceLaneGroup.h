#pragma once

#include <array>
#include <cstdint>

#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/LadderFilter.h"

namespace zelk::engine {

struct Voice;

// Four voices side by side. The oscillators' phases, the ladder stages, the ladder coefficients
// and what the cutoff was last worked out from are the voices' running state and live only
// here; the rest is what the voice kernel reads of the voices' settings, taken from them
// whenever the voices or their order change.
struct VoiceLaneGroup {
  struct Oscillator {
    // An oscillator that does not run in this span has level, increment and glide offset 0.
    LaneMath::Double phase, increment, level, width, bend, glideOffset;
    LaneMath::Int table;  // offset of the lane's table in the bank's block
    // What the width gives the saw (its pulse-width pair) and the pulse, looked up whenever the
    // width is set, for the oscillator that renders at its own width.
    LaneMath::Int pairOffset;
    LaneMath::Float pairScale;
    LaneMath::Int pulseDistance;
    std::array<bool, LaneMath::kWidth> runs;  // whether the lane's oscillator runs in this span
  };

  Oscillator osc1, osc2;
  LadderFilter::State<LaneMath::Double> ladder;
  LadderFilter::Tuning<LaneMath::Double> tuning;
  FilterCutoff::Memo cutoffMemo;
  LaneMath::Double keyTracking, previousKeyTracking, lfoOffset;
  LaneMath::Double heldAmp, heldFilter;  // the envelopes' values while they hold
  LaneMath::Mask live;                   // lanes that carry a voice
  bool ampHeld, filterHeld, gliding;
  bool trackingSettled;  // no glide, and every voice's memo holds its key tracking
  std::array<Voice*, LaneMath::kWidth> voices;
};

}  // namespace zelk::engine
