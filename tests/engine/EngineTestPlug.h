/*
 * Lets a test drive the engine through a plug-in's callbacks and look at what came back. One
 * object stands on both sides: it is the plug-in itself and also takes the engine's calls for the
 * editor, parameters and MIDI. Program loads and MIDI pass on to the base class, while editor
 * calls are kept in public vectors in order of arrival.
 */
#pragma once

#include <utility>
#include <vector>

#include "plug/IPlugVST.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/SynthEngine.h"
#include "synth/engine/core/Transport.h"

// The engine inside a plug-in with the synthesizer's 58 parameters and factory bank, wired as
// SynthPlug wires it. It records what the engine tells the editor.
class EngineTestPlug : public IPlugVST,
                       public zelk::engine::EditorHooks,
                       public zelk::engine::ParamSink,
                       public zelk::engine::MidiSink {
public:
  explicit EngineTestPlug(audioMasterCallback host);

  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const IMidiEvent& event) override;

  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override;
  void LoadProgram(int program) override { LoadPreset(program); }
  void SendMidi(const IMidiEvent& event) override { SendMidiEvent(event); }

  // The inline hooks append each call, repeats included: the same key reported on twice leaves two
  // equal pairs, so an entry marks a call, not a change.
  void ShowKeyState(int key, bool on) override { keyStates.emplace_back(key, on); }
  void ShowWheel(double value, bool pitch) override { wheels.emplace_back(value, pitch); }
  void ShowStereoCable(bool on) override { stereoCable.push_back(on); }
  void FeedIndicators(const zelk::engine::IndicatorSnapshot& snapshot) override {
    snapshots.push_back(snapshot);
  }

  zelk::engine::SynthEngine engine;
  std::vector<std::pair<int, bool>> keyStates;
  std::vector<std::pair<double, bool>> wheels;
  std::vector<bool> stereoCable;
  std::vector<zelk::engine::IndicatorSnapshot> snapshots;

private:
  // Built after engine and destroyed before it, so engine's constructor and destructor must not
  // use it.
  zelk::engine::Transport mTransport;
};
