#pragma once

#include <array>

#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/EngineState.h"
#include "synth/engine/core/KeyLights.h"
#include "synth/engine/core/MidiSink.h"

namespace zelk::engine {

// Decides which voices play which notes in each voice mode: starts, restarts and releases
// voices, and keeps the held keys, the sustain pedal and the duo toggle.
class VoiceAllocator {
public:
  static constexpr int kKeys = KeyLights::kKeys;

  VoiceAllocator(EditorHooks& hooks, MidiSink& midi, EngineState& state);

  // velocity > 0.
  void NoteOn(int key, int velocity);
  void NoteOff(int key);
  void SetSustainPedal(bool down);
  // notifyHost sends controller 123 to the MIDI sink afterwards.
  void AllNotesOff(bool notifyHost);
  // Keeps the newest note, on as many voices as the new mode stacks.
  void ChangeVoiceMode(VoiceMode newMode);
  // keepLevels leaves the oscillators' drifted levels alone (a return note).
  void StartVoice(int index, int key, int velocity, double detune, bool keepLevels = false);
  // Every key up and the duo toggle back to its start.
  void ClearKeys();

  // What the editor is shown of the keys.
  KeyLights& Lights() { return mLights; }
  const KeyLights& Lights() const { return mLights; }
  int KeyStamp(int key) const { return mKeyStamp[key]; }
  bool PedalHeld(int key) const { return mPedalHeld[key]; }
  bool SustainPedal() const { return mSustainPedal; }
  bool DuoToggle() const { return mDuoToggle; }
  int StartCounter() const { return mStartCounter; }

private:
  int ChoosePolyVoice(int count) const;
  int ChooseDuoVoice();
  // The newest held key that no active voice plays, or -1.
  int ReturnNote() const;
  double UnisonDetune(int index);

  KeyLights mLights;
  MidiSink& mMidi;
  EngineState& mState;
  std::array<int, kKeys> mKeyStamp{};
  std::array<bool, kKeys> mPedalHeld{};
  int mKeyCounter = 0;
  int mStartCounter = 0;
  bool mSustainPedal = false;
  bool mDuoToggle = true;
};

}  // namespace zelk::engine
