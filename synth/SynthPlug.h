#pragma once

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "synth/EnginePlug.h"
#include "synth/SynthIdentity.h"

namespace zelk::synth {

// The synthesizer as a VST 2.4 instrument: its identity, its state chunk and its editor, on the
// engine plug-in (the one adapter between the framework and the engine).
class SynthPlug : public EnginePlug, public editor::EditorEngine {
public:
  explicit SynthPlug(audioMasterCallback host);
  ~SynthPlug() override;

  bool SaveState(plug::IStateBlob& blob) override;
  int LoadState(const plug::IStateBlob& blob, int pos) override;

  // What the engine shows in the editor.
  void ShowKeyState(int note, bool on) override;
  void ShowWheel(double value, bool pitch) override;
  void ShowStereoCable(bool on) override;
  void FeedIndicators(const zelk::engine::IndicatorSnapshot& snapshot) override;

  // The editor's starting size, before its window opens, and the host's scale factor for it.
  void EditorOpening() override;
  void EditorWindowOpened() override;
  void HostScaleChanged(double scale) override;

  // What the editor's keyboard, pitch wheel and panic button ask of the engine.
  void EngineNote(int note, int velocity) override;
  void EnginePitchBend(double bend) override;
  void EngineAllNotesOff() override;

  // The editor's side of the plug-in: the view, the skin and the widgets engine state goes to.
  editor::SynthEditor& EditorSide() { return mEditorSide; }

private:
  void CreateEditor();

  // Built before the constructor loads the first program, whose changes reach the editor's side.
  editor::SynthEditor mEditorSide{this, this};
};

}  // namespace zelk::synth
