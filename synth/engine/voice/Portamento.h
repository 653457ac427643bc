#pragma once

#include "synth/engine/core/TruncateIndex.h"

namespace zelk::engine {

// Glide arithmetic shared by every voice. A glide lasts `glide` samples; each voice counts its
// own remaining samples and reads the falling envelope curve (8192 floats) with the count, so
// the pitch starts near the old note, moves fastest mid-way and settles on the new note.
class Portamento {
public:
  // Per-oscillator values of a voice: increments or glide offsets of oscillators 1 and 2.
  struct Pair {
    double osc1;
    double osc2;
  };

  // Glide length in samples for a "portamento" value 0..1 (0 to 3 seconds).
  static int Length(double sampleRate, double portamento);

  // A running countdown keeps its place in the glide when the length changes.
  static int Rescaled(int countdown, int oldGlide, int newGlide);

  // Legato start towards the increments `target`. `base` are the increments before re-pitching
  // and `running` the offsets the oscillators hold; a running glide continues from where it
  // is. Returns the new offsets and restarts the countdown.
  static Pair Start(const float* falling, int& countdown, int glide, Pair base, Pair target,
                    Pair running);

  // One sample of the glide: the factor for the stored offsets, 0 once the glide is over.
  static double Step(const float* falling, int& countdown, int glide) {
    if (countdown == 0 || glide == 0) return 0.0;
    --countdown;
    return falling[TruncateIndex(static_cast<double>(countdown) / glide * 8191.0)];
  }
};

}  // namespace zelk::engine
