#pragma once

#include <cmath>

#include "synth/ParamTable.h"

namespace zelk::engine {

// What a voice mode means to the allocator and the renderer.
struct VoiceModeTraits {
  bool poly;  // each note takes a voice of a pool of `pool`, oldest stolen; no return notes
  int pool;
  int stack;   // voices each note plays on (unison), 1 otherwise
  bool duo;    // voices 0 and 1 take turns, each sounding one oscillator
  bool noise;  // the oscillators play filtered noise
  // Switching into it keeps only the newest voice.
  bool keepsNewestOnly;

  static const VoiceModeTraits& Of(VoiceMode mode);
  // Out-of-range choices take the nearest mode.
  static VoiceMode FromChoice(int choice);

  double Gain() const {
    if (stack >= 2) return 1.0 / std::sqrt(static_cast<double>(stack));
    return keepsNewestOnly ? 0.5 : 1.0;
  }
};

}  // namespace zelk::engine
