#pragma once

namespace zelk::editor {

// What the editor's own controls ask of the synthesizer's engine. The plug-in implements it;
// the caller holds the instance lock.
class EditorEngine {
public:
  virtual ~EditorEngine() = default;

  // Plays (velocity above 0) or releases the note at once; the host hears of it after the
  // next block.
  virtual void EngineNote(int note, int velocity) = 0;
  // Glides to the bend, -1..1, and tells the host at once.
  virtual void EnginePitchBend(double bend) = 0;
  // Releases every voice and clears the sustain state, telling the host (controller 123).
  virtual void EngineAllNotesOff() = 0;
};

}  // namespace zelk::editor
