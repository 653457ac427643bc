/*
 * Computes glide lengths, start offsets and countdowns; the countdown and offsets themselves stay
 * with the caller.
 */
#include "synth/engine/voice/Portamento.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

int Portamento::Length(double sampleRate, double portamento) {
  return static_cast<int>(sampleRate * portamento * 3000.0 * 0.001);
}

int Portamento::Rescaled(int countdown, int oldGlide, int newGlide) {
  // Without an old length there is no glide to keep a place in.
  if (oldGlide == 0) return 0;
  // With 1000 of 4000 samples left, a new length of 2000 leaves 500.
  return static_cast<int>(static_cast<double>(countdown) / oldGlide * newGlide);
}

Portamento::Pair Portamento::Start(const float* falling, int& countdown, int glide, Pair base,
                                   Pair target, Pair running) {
  // Each offset is the increment sounding now minus the target, so adding it in full to the new
  // increment starts the glide without a jump. The caller must pass a nonzero glide while a
  // countdown runs.
  Pair offsets;
  if (countdown != 0) {
    // The clamp keeps the index within 0..8190, even for a countdown longer than the glide.
    const double d = std::clamp(static_cast<double>(countdown) / glide, 0.0, 0.999877929687);
    const double c = falling[static_cast<int>(std::floor(d * 8191.0))];
    offsets.osc1 = base.osc1 + c * running.osc1 - target.osc1;
    offsets.osc2 = base.osc2 + c * running.osc2 - target.osc2;
  } else {
    offsets.osc1 = base.osc1 - target.osc1;
    offsets.osc2 = base.osc2 - target.osc2;
  }
  countdown = glide;
  return offsets;
}

}  // namespace zelk::engine
