/*
 * Passes the host's calls on to the engine and the engine's own requests back to the framework.
 * The constructor defines the parameters before it fills the bank, because storing a preset reads
 * live values. One transport member lasts across calls and is refreshed by resets and render
 * slices.
 */
#include "synth/EnginePlug.h"

#include "graphics/IGraphicsCore.h"
#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"

using zelk::engine::EngineContext;

EnginePlug::EnginePlug(audioMasterCallback host, const char* channelIOStr, int nPresets,
                       const char* effectName, const char* vendorName, int vendorVersion,
                       int uniqueID, int vendorID)
    : IPlugVST(host, kParamCount, channelIOStr, nPresets, effectName, "", vendorName, vendorVersion,
               uniqueID, vendorID, 0, true, true, true) {
  DefineParamsFromTable(*this);
  FillFactoryBank(*this);
}

void EnginePlug::ResetProcessing() {
  mEngine.Prepare(EngineContext{SampleRate(), BlockFrames()});
  mTransport.tempo = HostTempo();
  mTransport.samplesPerBeat = SamplesPerBeat(mTransport.tempo);
  mEngine.Reset(mTransport);
}

void EnginePlug::ParamChanged(int paramIndex) {
  if (const IParamDef* param = ParamAt(paramIndex)) mEngine.SetParam(paramIndex, param->Value());
}

// The host's time is asked once per host block, at its first slice.
void EnginePlug::RenderBlock(double**, double** outputs, int frames) {
  if (SliceStart() == 0) {
    mTransport.samplePosition = HostSamplePosition();
    mTransport.tempo = HostTempo();
    mTransport.samplesPerBeat = SamplesPerBeat(mTransport.tempo);
  }
  // Set for each slice, while samplePosition stays that of the host block: a slice starting at
  // frame 64 keeps the block's position and carries 64 here.
  mTransport.sliceStart = SliceStart();
  mTransport.hostBlockFrames = HostBlockFrames();
  mEngine.ProcessBlock(outputs, frames, mTransport);
}

void EnginePlug::HandleMidiEvent(const IMidiEvent& event) { mEngine.HandleMidiEvent(event); }

double EnginePlug::ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) {
  IParamDef* param = ParamAt(paramIndex);
  param->SetFromNormalized(normalized);
  if (showInEditor) {
    // Without an editor the parameter still moves; only the display update is skipped.
    if (IGraphicsCore* editor = Editor())
      editor->ParamChangedFromPlug(paramIndex, normalized, true);
  }
  // Read back after the set, so the engine gets the plain value, not the normalized one.
  return param->Value();
}

void EnginePlug::LoadProgram(int program) { LoadPreset(program); }

void EnginePlug::SendMidi(const IMidiEvent& event) { SendMidiEvent(event); }
