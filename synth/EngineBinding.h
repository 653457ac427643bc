#pragma once

#include <vector>

#include "plug/IPlugBase.h"
#include "synth/Decimator.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/SynthEngine.h"
#include "synth/engine/core/Transport.h"

namespace zelk::synth {

// The engine bound to a plug-in base, whatever plug-in format that base speaks: hands it the
// plain parameter values, the sample rate and block size, each block's transport and the MIDI
// input, and serves its parameter and MIDI sinks through the base. Every format's adapter
// forwards the base's operations here, so each drives the engine alike. When the host renders
// offline, the engine runs at four times the host's rate and each channel is decimated back,
// which keeps the drive stage's overtones from folding into the audio band; the decimator's
// delay is reported as the plug-in's latency, so a host lines the render up with a live one.
class EngineBinding : public engine::ParamSink, public engine::MidiSink {
public:
  EngineBinding(plug::IPlugBase& plug, engine::EditorHooks& hooks);

  // What the plug-in base's operations of the same names pass on.
  void ResetProcessing();
  void ParamChanged(int paramIndex);
  void RenderBlock(double** outputs, int frames);
  void HandleMidiEvent(const platform::IMidiEvent& event);

  // What the engine moves itself, asks for and sends out.
  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override;
  void LoadProgram(int program) override;
  void SendMidi(const platform::IMidiEvent& event) override;

  static constexpr int kOfflineOversampling = 4;
  // 1 when rendering live, kOfflineOversampling offline; chosen at each reset.
  int Oversampling() const { return mOversampling; }

  const engine::SynthEngine& Engine() const { return mEngine; }
  engine::SynthEngine& Engine() { return mEngine; }

private:
  plug::IPlugBase& mPlug;
  engine::SynthEngine mEngine;
  engine::Transport mTransport;
  int mOversampling = 1;
  std::vector<double> mWide[2];  // one slice of each channel at the engine's rate
  Decimator mDecimators[2];
};

}  // namespace zelk::synth
