/*
 * Passes the sample rate to a voice's envelopes and filters, whose rate setters also reset them.
 * The oscillators get the rate only when they are pitched, through SetPitches.
 */
#include "synth/engine/voice/Voice.h"

namespace zelk::engine {

Voice::Voice(const WaveTableBank& bank, RandomSource& random)
    : oscillator1(bank, random), oscillator2(bank, random) {}

void Voice::ClearFilter(double sampleRate) {
  filterEnvelope.SetSampleRate(sampleRate);
  ladder.SetSampleRate(sampleRate);
  bandPass.SetSampleRate(sampleRate);
}

void Voice::SetSampleRate(double sampleRate) {
  outputEnvelope.SetSampleRate(sampleRate);
  ClearFilter(sampleRate);
}

}  // namespace zelk::engine
