#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "graphics/IWidget.h"
#include "plug/IPlugBase.h"

class SkinTestWindow;

// The synthesizer's 58 parameters and version on a plug-in base without an engine: it records
// what the editor asks of the engine and the edits it reports to the host. Its editor is a
// SkinTestWindow, prepared, built for the full-size view with keyboard and attached as the plug-in
// does it.
class EditorTestPlug : public IPlugBase, public EditorEngine {
public:
  struct Note {
    int note;
    int velocity;
    bool operator==(const Note&) const = default;
  };
  struct Edit {
    int paramIndex;
    double normalized;
  };

  explicit EditorTestPlug(bool attachEditor = true);
  ~EditorTestPlug() override;

  void BeginHostEdit(int paramIndex) override { begun.push_back(paramIndex); }
  void NotifyHostOfParam(int paramIndex, double normalized) override;
  void EndHostEdit(int paramIndex) override { ended.push_back(paramIndex); }
  int64_t HostSamplePosition() override { return 0; }
  double HostTempo() override { return 120.0; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override {}
  void AdaptToHost() override {}
  bool SendMidiEvent(const IMidiEvent&) override { return true; }
  bool SendMidiEvents(const IMidiEvent*, int) override { return true; }

  void EngineNote(int note, int velocity) override { engineNotes.push_back({note, velocity}); }
  void EnginePitchBend(double bend) override { engineBends.push_back(bend); }
  void EngineAllNotesOff() override { ++engineAllNotesOff; }

  SkinTestWindow& Window() { return *window; }
  SynthEditor& Side() { return side; }
  IWidget* Widget(int index);
  double NormalizedParam(int index) { return ParamAt(index)->Normalized(); }

  std::vector<Note> engineNotes;
  std::vector<double> engineBends;
  int engineAllNotesOff = 0;
  std::vector<int> begun;
  std::vector<int> ended;
  std::vector<Edit> edits;

private:
  SkinTestWindow* window;  // owned by the plug-in base once attached
  std::unique_ptr<SkinTestWindow> unattached;
  SynthEditor side;
};
