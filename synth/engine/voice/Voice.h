#pragma once

#include "synth/engine/voice/Biquad.h"
#include "synth/engine/modulation/EnvelopeGenerator.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/WaveTableBank.h"

namespace zelk::engine {

// One slot of the engine's voice pool: two oscillators, the amplitude and filter envelopes, the
// high-pass that makes the band-pass types, and what it plays. Its oscillators' phases and its
// ladder (stages, coefficients, the cutoff they are for) live in the pool's lanes (VoicePool).
// It is active exactly while its output envelope is.
struct Voice {
  Voice(const WaveTableBank& bank, RandomSource& random);

  bool IsActive() const { return outputEnvelope.IsActive(); }
  bool IsReleasing() const { return outputEnvelope.IsReleasing(); }
  bool IsBusy() const { return IsActive() && !IsReleasing(); }

  void Release() {
    outputEnvelope.Release();
    filterEnvelope.Release();
  }
  void Kill() {
    outputEnvelope.Kill();
    filterEnvelope.Kill();
  }
  // pitch1 and pitch2 in note units (81 = 440 Hz).
  void SetPitches(double pitch1, double pitch2, double sampleRate, double driftRateHz) {
    oscillator1.SetPitch(pitch1, sampleRate, driftRateHz);
    oscillator2.SetPitch(pitch2, sampleRate, driftRateHz);
  }

  int note = 0;
  int velocity = 0;  // amplitude-scaled, 0..127
  int age = 0;       // the start counter when the voice last started
  int glideCountdown = 0;
  double detune = 0.0;  // unison detune in semitones
  Oscillator oscillator1;
  Oscillator oscillator2;
  EnvelopeGenerator outputEnvelope;
  double lfoPhaseOffset = 0.0;
  EnvelopeGenerator filterEnvelope;
  double keyTracking = 1.0;
  double previousKeyTracking = 1.0;
  Biquad bandPass{Biquad::kHighPass};
};

}  // namespace zelk::engine
