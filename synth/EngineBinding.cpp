#include "synth/EngineBinding.h"

#include "graphics/IGraphicsCore.h"

using zelk::engine::EngineContext;
using zelk::graphics::IGraphicsCore;
using zelk::platform::IMidiEvent;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;

namespace zelk::synth {

using engine::EngineContext;

EngineBinding::EngineBinding(IPlugBase& plug, engine::EditorHooks& hooks)
    : mPlug(plug), mEngine(hooks, *this, *this) {}

void EngineBinding::ResetProcessing() {
  mEngine.Prepare(EngineContext{mPlug.SampleRate(), mPlug.BlockFrames()});
  mTransport.tempo = mPlug.HostTempo();
  mTransport.samplesPerBeat = mPlug.SamplesPerBeat(mTransport.tempo);
  mEngine.Reset(mTransport);
}

void EngineBinding::ParamChanged(int paramIndex) {
  if (const IParamDef* param = mPlug.ParamAt(paramIndex))
    mEngine.SetParam(paramIndex, param->Value());
}

// The host's time is asked once per host block, at its first slice.
void EngineBinding::RenderBlock(double** outputs, int frames) {
  if (mPlug.SliceStart() == 0) {
    mTransport.samplePosition = mPlug.HostSamplePosition();
    mTransport.tempo = mPlug.HostTempo();
    mTransport.samplesPerBeat = mPlug.SamplesPerBeat(mTransport.tempo);
  }
  mTransport.sliceStart = mPlug.SliceStart();
  mTransport.hostBlockFrames = mPlug.HostBlockFrames();
  mEngine.ProcessBlock(outputs, frames, mTransport);
}

void EngineBinding::HandleMidiEvent(const IMidiEvent& event) { mEngine.HandleMidiEvent(event); }

double EngineBinding::ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) {
  IParamDef* param = mPlug.ParamAt(paramIndex);
  param->SetFromNormalized(normalized);
  if (showInEditor) {
    if (IGraphicsCore* editor = mPlug.Editor())
      editor->ParamChangedFromPlug(paramIndex, normalized, true);
  }
  return param->Value();
}

void EngineBinding::LoadProgram(int program) { mPlug.LoadPreset(program); }

void EngineBinding::SendMidi(const IMidiEvent& event) { mPlug.SendMidiEvent(event); }

}  // namespace zelk::synth
