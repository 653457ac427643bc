/*
 * Derives voice pitches from the shared tunings and gathers the engine's smoothers for resetting
 * and polling. Pitches use the smoothed fine tuning, so they must be worked out again whenever it
 * moves.
 */
#include "synth/engine/core/EngineState.h"

namespace zelk::engine {

EngineState::EngineState(const WaveTableBank& bank) : voices(bank, random) {
  noiseLowPass.SetFrequency(3500.0);
  noiseHighPass.SetFrequency(3500.0);
  FollowCutoff();
}

void EngineState::Repitch(Voice& voice) const {
  // Only the second oscillator gets the fine tuning: note 60, tune2 -12, fine tuning 0.25 and
  // detune 0.25 give 48.5.
  voice.SetPitches(voice.note + tune1 + voice.detune,
                   voice.note + tune2 + fineTune2.current + voice.detune, sampleRate, driftRate);
}

void EngineState::RepitchAll() {
  for (Voice& voice : voices.EditAll()) Repitch(voice);
}

std::array<ParamSmoother*, 12> EngineState::Smoothers() {
  return {&pitchBend,   &modWheel,    &resonance, &cutoff,        &cutoffModAmount, &highPass,
          &shape1Width, &shape2Width, &fineTune2, &outputSustain, &filterSustain,   &outputVolume};
}

// Tests the same twelve smoothers that Smoothers() lists; a new one belongs in both.
bool EngineState::AnySmootherMoving() const {
  return pitchBend.moving || modWheel.moving || resonance.moving || cutoff.moving ||
         cutoffModAmount.moving || highPass.moving || shape1Width.moving || shape2Width.moving ||
         fineTune2.moving || outputSustain.moving || filterSustain.moving || outputVolume.moving;
}

}  // namespace zelk::engine
