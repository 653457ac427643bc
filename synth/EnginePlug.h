#pragma once

#include "plug/IPlugVST.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/SynthEngine.h"
#include "synth/engine/core/Transport.h"

// The engine inside a VST 2.4 instrument with the synthesizer's 58 parameters and factory bank:
// the adapter between the framework and the engine, which it hands plain parameter values, the
// sample rate and block size, each block's transport and the MIDI input, and whose parameter
// and MIDI sinks it serves. What the engine shows in an editor is left to the plug-in on top.
class EnginePlug : public IPlugVST,
                   public zelk::engine::EditorHooks,
                   public zelk::engine::ParamSink,
                   public zelk::engine::MidiSink {
public:
  EnginePlug(audioMasterCallback host, const char* channelIOStr, int nPresets,
             const char* effectName, const char* vendorName, int vendorVersion, int uniqueID,
             int vendorID);

  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const IMidiEvent& event) override;

  // What the engine moves itself, asks for and sends out.
  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override;
  void LoadProgram(int program) override;
  void SendMidi(const IMidiEvent& event) override;

  const zelk::engine::SynthEngine& Engine() const { return mEngine; }
  zelk::engine::SynthEngine& Engine() { return mEngine; }

private:
  zelk::engine::SynthEngine mEngine{*this, *this, *this};
  zelk::engine::Transport mTransport;
};
