#pragma once

#include <cstdint>

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "plug/IPlugBase.h"
#include "standalone/AudioDriver.h"
#include "synth/EngineBinding.h"
#include "synth/engine/core/EditorHooks.h"

namespace zelk::standalone {

// The synthesizer as the standalone program carries it: the plug-in core with the engine bound
// to it, the factory bank, the program state and the editor, and no plug-in format. The audio
// back end calls Process on its real-time thread; the editor's windows and the program strip
// change state through the core's operations, each under the instance lock.
class StandalonePlug : public plug::IPlugBase,
                       public AudioClient,
                       public engine::EditorHooks,
                       public editor::EditorEngine {
public:
  // Without a host there is no transport: tempo-synced settings follow this tempo.
  static constexpr double kTempo = 120.0;

  StandalonePlug();
  ~StandalonePlug() override;

  // Before audio starts and whenever the device's rate or period changes, never on the audio
  // thread: sizes the buffers and resets the engine, as a host's open does.
  void Prepare(double sampleRate, int maxFrames) override;
  // One audio period: the MIDI events (offsets within the period) and then the sound, under
  // the instance lock. Allocates nothing.
  void Process(const platform::IMidiEvent* events, int count, float* left, float* right,
               int frames) override;

  editor::SynthEditor& EditorSide() { return mEditorSide; }

  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const platform::IMidiEvent& event) override;
  bool SaveState(plug::IStateBlob& blob) override;
  int LoadState(const plug::IStateBlob& blob, int pos) override;
  // The editor's starting size, as in a host: chosen before its window opens, shown after.
  void EditorOpening() override;
  void EditorWindowOpened() override;

  // No host to tell: edits, the editor's size and outgoing MIDI stay here.
  void BeginHostEdit(int) override {}
  void NotifyHostOfParam(int, double) override {}
  void EndHostEdit(int) override {}
  int64_t HostSamplePosition() override { return mSamplePosition; }
  double HostTempo() override { return kTempo; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override {}
  void AdaptToHost() override {}
  bool SendMidiEvent(const platform::IMidiEvent&) override { return false; }
  bool SendMidiEvents(const platform::IMidiEvent*, int) override { return false; }

  void ShowKeyState(int note, bool on) override;
  void ShowWheel(double value, bool pitch) override;
  void ShowStereoCable(bool on) override;
  void FeedIndicators(const engine::IndicatorSnapshot& snapshot) override;

  void EngineNote(int note, int velocity) override;
  void EnginePitchBend(double bend) override;
  void EngineAllNotesOff() override;

private:
  int64_t mSamplePosition = 0;
  synth::EngineBinding mBinding{*this, *this};
  // Built before the constructor loads the first program, whose changes reach the editor's side.
  editor::SynthEditor mEditorSide{this, this};
};

}  // namespace zelk::standalone
