#include "synth/engine/voice/Voice.h"

namespace zelk::engine {

Voice::Voice(const WaveTableBank& bank, RandomSource& random)
    : oscillator1(bank, random), oscillator2(bank, random) {}

void Voice::ClearFilter(double sampleRate) {
  filterEnvelope.Prepare(sampleRate);
  ladder.Prepare(sampleRate);
  bandPass.Prepare(sampleRate);
}

void Voice::Prepare(double sampleRate) {
  outputEnvelope.Prepare(sampleRate);
  ClearFilter(sampleRate);
}

}  // namespace zelk::engine
