#pragma once

#include "synth/engine/EditorHooks.h"
#include "synth/engine/EngineState.h"
#include "synth/engine/VoiceAllocator.h"

// Turns the current value of a parameter into engine state. Each group routine re-reads every
// parameter of its group, so it does not matter which member of the group changed.
class ParamApplier {
public:
  ParamApplier(EditorHooks& hooks, EngineState& state, VoiceAllocator& allocator);

  // Indices outside 0..56 change nothing.
  void Apply(int paramIndex);

  // The groups the engine reset applies again.
  void ApplyDrive();
  void ApplyOutputEnvelope();
  void ApplyLfo1();
  void ApplyFilterEnvelope();
  void ApplyTempoSync();
  void ApplyLfo2();
  void ApplyPortamento();

  // The voice-mode value of a "voice mode" choice.
  static int ModeValue(int choice);

private:
  double Value(int paramIndex) const;
  int IntValue(int paramIndex) const;
  void ApplyVoiceMode();
  void ApplyOscillatorLevels();
  void ApplyTunings();
  void ApplyFilterSettings();
  void ApplyEffects();
  void RepitchActiveVoices();

  EditorHooks& mHooks;
  EngineState& mState;
  VoiceAllocator& mAllocator;
};
