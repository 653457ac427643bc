#pragma once

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "plug/IPlugVST.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/SynthEngine.h"
#include "synth/engine/core/Transport.h"

// The synthesizer as a VST 2.4 instrument: its identity, 58 parameters, the factory bank, its
// state chunk and its editor; the one adapter between the framework and the engine, which it
// hands plain parameter values, the sample rate and block size, each block's transport and the
// MIDI input, and whose sinks it serves.
class SynthPlug : public IPlugVST,
                  public zelk::engine::EditorHooks,
                  public EditorEngine,
                  public zelk::engine::ParamSink,
                  public zelk::engine::MidiSink {
public:
  static constexpr int kNumPresets = 100;
  static constexpr int kVendorVersion = 0x10201;  // 1.2.1
  static constexpr int kUniqueID = 0x5A656C6B;    // 'Zelk'
  static constexpr int kVendorID = 0x5661726E;    // 'Varn'
  // Marks the program chunk's parameter list; 1000 and above are read.
  static constexpr int32_t kStateMarker = 1001;

  static constexpr int kEditorWidth = 1000;
  static constexpr int kEditorHeight = 524;
  static constexpr int kEditorFramesPerSecond = 18;

  explicit SynthPlug(audioMasterCallback host);
  ~SynthPlug() override;

  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const IMidiEvent& event) override;
  bool SaveState(IStateBlob& blob) override;
  int LoadState(const IStateBlob& blob, int pos) override;

  // What the engine moves itself, asks for and sends out.
  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override;
  void LoadProgram(int program) override;
  void SendMidi(const IMidiEvent& event) override;

  // What the engine shows in the editor.
  void ShowKeyState(int note, bool on) override;
  void ShowWheel(double value, bool pitch) override;
  void ShowStereoCable(bool on) override;
  void FeedIndicators(const zelk::engine::IndicatorSnapshot& snapshot) override;

  // What the editor's keyboard, pitch wheel and panic button ask of the engine.
  void EngineNote(int note, int velocity) override;
  void EnginePitchBend(double bend) override;
  void EngineAllNotesOff() override;

  // The editor's side of the plug-in: the view, the skin and the widgets engine state goes to.
  SynthEditor& EditorSide() { return mEditorSide; }
  const zelk::engine::SynthEngine& Engine() const { return mEngine; }
  zelk::engine::SynthEngine& Engine() { return mEngine; }

  // The brightness of every indicator light for an engine snapshot.
  static IndicatorLevels LightLevels(const zelk::engine::IndicatorSnapshot& snapshot);

private:
  void CreateEditor();

  // Before the engine: parameter changes reach the editor's side from the start.
  SynthEditor mEditorSide{this, this};
  zelk::engine::SynthEngine mEngine{*this, *this, *this};
  zelk::engine::Transport mTransport;
};
