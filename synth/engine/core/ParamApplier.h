#pragma once

#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/EngineState.h"
#include "synth/engine/voice/VoiceAllocator.h"

namespace zelk::engine {

// Turns the engine's copy of the parameter values into engine state, through the handler of
// each parameter's group (its row in the parameter table).
class ParamApplier {
public:
  ParamApplier(EditorHooks& hooks, EngineState& state, VoiceAllocator& allocator);

  // paramIndex 0..kParamCount - 1.
  void Apply(int paramIndex);
  // The groups whose state a reset clears or whose values depend on the rate or the tempo.
  void ApplyForReset();

private:
  struct Handler;
  static const Handler kHandlers[];
  static constexpr bool HandlersInGroupOrder();

  // The envelopes' parameters 0..1 span these times.
  static constexpr double kStageMaxMs = 6000.0;
  static constexpr double kHoldMaxMs = 1000.0;

  double Value(int paramIndex) const;
  int IntValue(int paramIndex) const;
  // An envelope stage's time in milliseconds.
  double StageMs(int paramIndex) const;

  void ApplyDrive();
  void ApplyOutputEnvelope();
  void ApplyLfo1();
  void ApplyFilterEnvelope();
  void ApplyTempoSync();
  void ApplyLfo2();
  void ApplyPortamento();
  void ApplyOutputVolume();
  void ApplyVoiceMode();
  void ApplyOscillatorLevels();
  void ApplyShape1();
  void ApplyShape1Width();
  void ApplyTunings();
  void ApplyShape2();
  void ApplyShape2Width();
  void ApplyFineTune2();
  void ApplyFilterSettings();
  void ApplyResonance();
  void ApplyCutoff();
  void ApplyHighPass();
  void ApplyModulationScales();
  void ApplyBendRanges();
  void ApplyModWheel();
  void ApplyKeyResponse();
  void ApplyEffects();
  void ApplyDistortionFeedback();
  void RepitchActiveVoices();

  EditorHooks& mHooks;
  EngineState& mState;
  VoiceAllocator& mAllocator;
};

}  // namespace zelk::engine
