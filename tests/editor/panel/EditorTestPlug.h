#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "graphics/IWidget.h"
#include "tests/support/RecordingPlugBase.h"

namespace zelk {

class SkinTestWindow;

// The synthesizer's 58 parameters and version on a recording plug-in base without an engine: it
// also records what the editor asks of the engine. Its editor is a SkinTestWindow, prepared,
// built for the full-size view with keyboard and attached as the plug-in does it.
class EditorTestPlug : public RecordingPlugBase, public editor::EditorEngine {
public:
  struct Note {
    int note;
    int velocity;
    bool operator==(const Note&) const = default;
  };

  explicit EditorTestPlug(bool attachEditor = true);
  ~EditorTestPlug() override;

  void EngineNote(int note, int velocity) override { engineNotes.push_back({note, velocity}); }
  void EnginePitchBend(double bend) override { engineBends.push_back(bend); }
  void EngineAllNotesOff() override { ++engineAllNotesOff; }

  SkinTestWindow& Window() { return *window; }
  editor::SynthEditor& Side() { return side; }
  graphics::IWidget* Widget(int index);
  double NormalizedParam(int index) { return ParamAt(index)->Normalized(); }

  std::vector<Note> engineNotes;
  std::vector<double> engineBends;
  int engineAllNotesOff = 0;

private:
  SkinTestWindow* window;  // owned by the plug-in base once attached
  std::unique_ptr<SkinTestWindow> unattached;
  editor::SynthEditor side;
};

}  // namespace zelk
