/*
 * Connects the engine to the plug-in's callbacks. Parameter edits and MIDI go straight to the
 * engine, and the transport, kept between calls, is refreshed from the host before it accompanies
 * a reset or a render.
 */
#include "tests/engine/EngineTestPlug.h"

#include "synth/ParamTable.h"
#include "graphics/IGraphicsCore.h"
#include "synth/PlugSetup.h"

using zelk::engine::EngineContext;

EngineTestPlug::EngineTestPlug(audioMasterCallback host)
    : IPlugVST(host, kParamCount, "0-2", 100, "engine test", "", "", 1, 1, 1, 0, true, true, true),
      engine(*this, *this, *this) {
  DefineParamsFromTable(*this);
  FillFactoryBank(*this);
}

void EngineTestPlug::ResetProcessing() {
  engine.Prepare(EngineContext{SampleRate(), BlockFrames()});
  mTransport.tempo = HostTempo();
  mTransport.samplesPerBeat = SamplesPerBeat(mTransport.tempo);
  engine.Reset(mTransport);
}

void EngineTestPlug::ParamChanged(int paramIndex) {
  // An index without a parameter is ignored.
  if (const IParamDef* param = ParamAt(paramIndex)) engine.SetParam(paramIndex, param->Value());
}

void EngineTestPlug::RenderBlock(double**, double** outputs, int frames) {
  // A host block can arrive in several slices. Position and tempo are read at its first slice and
  // reused for the rest, which differ in sliceStart.
  if (SliceStart() == 0) {
    mTransport.samplePosition = HostSamplePosition();
    mTransport.tempo = HostTempo();
    mTransport.samplesPerBeat = SamplesPerBeat(mTransport.tempo);
  }
  mTransport.sliceStart = SliceStart();
  mTransport.hostBlockFrames = HostBlockFrames();
  engine.ProcessBlock(outputs, frames, mTransport);
}

double EngineTestPlug::ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) {
  IParamDef* param = ParamAt(paramIndex);
  // The engine gets back the plain value after the parameter's own mapping.
  param->SetFromNormalized(normalized);
  if (showInEditor && Editor()) Editor()->ParamChangedFromPlug(paramIndex, normalized, true);
  return param->Value();
}
void EngineTestPlug::HandleMidiEvent(const IMidiEvent& event) { engine.HandleMidiEvent(event); }
