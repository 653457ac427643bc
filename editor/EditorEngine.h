#pragma once

// What the editor's own controls ask of the synthesizer's engine. The plug-in implements it;
// the caller holds the instance lock.
class EditorEngine {
public:
  virtual ~EditorEngine() = default;

  // Starts (velocity above 0) or releases the note at once.
  virtual void EngineNote(int note, int velocity) = 0;
  // Sets the pitch-bend target, -1..1.
  virtual void EnginePitchBend(double bend) = 0;
  // Releases every voice and clears the sustain state, telling the host (controller 123).
  virtual void EngineAllNotesOff() = 0;
};
