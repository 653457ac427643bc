#pragma once

#include <array>

#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/DriftDepths.h"
#include "synth/engine/effects/EffectSection.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/FilterRouting.h"
#include "synth/engine/modulation/Lfo.h"
#include "synth/engine/voice/OscillatorMix.h"
#include "synth/engine/effects/OutputStage.h"
#include "synth/engine/core/ParamSmoother.h"
#include "synth/engine/core/ParamValues.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/modulation/TempoSync.h"
#include "synth/engine/core/Transport.h"
#include "synth/engine/lanes/VoicePool.h"
#include "synth/engine/voice/Voice.h"
#include "synth/engine/core/VoiceModeTraits.h"
#include "synth/engine/voice/WaveTableBank.h"

namespace zelk::engine {

// Everything the engine's parts share: the voice pool, the engine-wide modulation sources,
// filters and effects, the smoothed parameters and the values derived from the parameters.
// The parameter application writes it, the allocator and the renderer read it.
struct EngineState {
  static constexpr int kVoices = VoicePool::kVoices;
  // Smoothed parameters step together every kSmootherInterval samples while any of them moves.
  static constexpr int kSmootherInterval = 8;
  int smootherInterval = kSmootherInterval;  // in samples of the rate the engine runs at

  explicit EngineState(const WaveTableBank& bank);

  // Sets both oscillators of a voice to its note plus the tunings and its detune.
  void Repitch(Voice& voice) const;
  void RepitchAll();
  bool AnySmootherMoving() const;
  // The voices' cutoff formula worked out again from the smoothed cutoff, its modulation amount
  // and source; whatever moves one of them calls it, so the formula is never stale and its
  // logarithms are taken only on change.
  void FollowCutoff() {
    filterCutoff.Prepare(cutoff.current, cutoffModAmount.current, cutoffSource);
  }
  // The engine smoothers, i.e. all but the effect section's own.
  std::array<ParamSmoother*, 12> Smoothers();

  double sampleRate = 44100.0;
  int blockFrames = 0;

  ParamValues params;
  // The last transport the engine got (a block's, or the reset's): tempo-sync changes between
  // blocks take their tempo from it.
  Transport transport;

  RandomSource random;
  VoicePool voices;

  ParamSmoother pitchBend{0.0, 0.0036};
  ParamSmoother modWheel{0.5, 0.0018};
  ParamSmoother resonance{0.0, 0.0018};
  ParamSmoother cutoff{0.0, 32.382};  // Hz
  ParamSmoother cutoffModAmount{0.0, 0.0018};
  ParamSmoother highPass{10.0, 32.382};  // Hz
  ParamSmoother shape1Width{0.0, 0.0018};
  ParamSmoother shape2Width{0.0, 0.0018};
  ParamSmoother fineTune2{0.0, 0.0018};  // semitones
  ParamSmoother outputSustain{0.75, 0.0018};
  ParamSmoother filterSustain{0.75, 0.0018};
  ParamSmoother outputVolume{1.0, 0.0036};

  Lfo lfo1;
  Lfo lfo2;
  Biquad noiseLowPass{Biquad::kLowPass};
  Biquad noiseHighPass{Biquad::kHighPass};
  OscillatorMix mix;
  FilterRouting routing;
  EffectSection effects;
  OutputStage output;
  TempoSync sync;
  double lastTempo = 0.0;  // the host's tempo when the sync period was last worked out

  // From "drive".
  double drive = 0.0;
  double driveGain = 1.0;
  double distortionAmount = 0.1;
  double unisonSpread = 0.15;
  double driftRate = 0.5;  // Hz
  DriftDepths driftDepths;

  OscShape shape1 = kShapeSaw;
  OscShape shape2 = kShapeSaw;
  double cutoffSource = 0.0;  // 0 all LFO, 1 all envelope
  FilterCutoff filterCutoff;
  int tune1 = 0;
  int tune2 = 0;
  int glide = 0;                    // portamento length in samples
  double widthModulation = 0.0;     // "shape width 1 modulation" * 0.5
  double fineTuneModulation = 0.0;  // "fine tune 2 modulation" * 0.125
  double lfo1Scale = 0.0;
  double lfo2Scale = 0.0;
  int bendRange1 = 12;
  int bendRange2 = 12;
  double velocityToAmp = 0.0;
  double velocityToFilter = 0.0;
  double keyTracking = 0.0;
  double tremolo = 0.0;
  double vibrato = 0.0;  // "vibrato" * 0.125
  bool distortionFeedback = false;

  VoiceMode voiceMode = kVoicePoly16;
  double voiceGain = 0.5;

  double overload = 0.0;
  double overloadDecay = 0.0;  // seconds per block
};

}  // namespace zelk::engine
