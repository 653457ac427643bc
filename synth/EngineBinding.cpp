/*
 * Translates between the plug-in base, which counts at the host's rate, and the engine, which may
 * run at a multiple of it. ResetProcessing picks the multiple and sizes everything for it, so it
 * must run before rendering and after a change of rate or block size. From then on positions,
 * lengths and MIDI offsets are multiplied on the way in, and offsets divided and sound decimated
 * on the way out.
 */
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
  mOversampling = mPlug.HostRendersOffline() ? kOfflineOversampling : 1;
  const int blockFrames = mPlug.BlockFrames();
  // Offline at 48000 Hz with blocks of 512, the engine is prepared for 192000 Hz and 2048 frames.
  mEngine.Prepare(EngineContext{mPlug.SampleRate() * mOversampling, blockFrames * mOversampling,
                                mOversampling});
  if (mOversampling > 1) {
    for (int c = 0; c < 2; ++c) {
      // Room for one full block, so RenderBlock must not be given more than BlockFrames frames.
      mWide[c].assign(static_cast<std::size_t>(blockFrames) * mOversampling, 0.0);
      mDecimators[c].Prepare(mOversampling, mPlug.SampleRate(), blockFrames);
    }
  }
  // Both decimators are prepared alike, so the first one's delay holds for both channels.
  mPlug.SetLatencyFrames(mOversampling > 1 ? mDecimators[0].DelayFrames() : 0);
  mTransport.tempo = mPlug.HostTempo();
  mTransport.samplesPerBeat = mPlug.SamplesPerBeat(mTransport.tempo) * mOversampling;
  mEngine.Reset(mTransport);
}

void EngineBinding::ParamChanged(int paramIndex) {
  if (const IParamDef* param = mPlug.ParamAt(paramIndex))
    mEngine.SetParam(paramIndex, param->Value());
}

// The host's time is asked once per host block, at its first slice; positions and lengths are
// counted at the engine's rate.
void EngineBinding::RenderBlock(double** outputs, int frames) {
  const int f = mOversampling;
  if (mPlug.SliceStart() == 0) {
    mTransport.samplePosition = mPlug.HostSamplePosition() * f;
    mTransport.tempo = mPlug.HostTempo();
    mTransport.samplesPerBeat = mPlug.SamplesPerBeat(mTransport.tempo) * f;
  }
  // Unlike the position and tempo above, this changes with each slice of a host block.
  mTransport.sliceStart = mPlug.SliceStart() * f;
  mTransport.hostBlockFrames = mPlug.HostBlockFrames() * f;
  if (f == 1) {
    mEngine.ProcessBlock(outputs, frames, mTransport);
    return;
  }
  double* wide[2] = {mWide[0].data(), mWide[1].data()};
  mEngine.ProcessBlock(wide, frames * f, mTransport);
  for (int c = 0; c < 2; ++c) mDecimators[c].ProcessBlock(wide[c], outputs[c], frames);
}

void EngineBinding::HandleMidiEvent(const IMidiEvent& event) {
  IMidiEvent atRate = event;
  atRate.offset *= mOversampling;
  mEngine.HandleMidiEvent(atRate);
}

double EngineBinding::ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) {
  IParamDef* param = mPlug.ParamAt(paramIndex);
  // Stores the engine's own move in the base; the plain value is returned, so the engine need not
  // convert it.
  param->SetFromNormalized(normalized);
  if (showInEditor) {
    if (IGraphicsCore* editor = mPlug.Editor())
      editor->ParamChangedFromPlug(paramIndex, normalized, true);
  }
  return param->Value();
}

void EngineBinding::LoadProgram(int program) { mPlug.LoadPreset(program); }

void EngineBinding::SendMidi(const IMidiEvent& event) {
  IMidiEvent atHostRate = event;
  // Reverses the scaling of HandleMidiEvent: at a factor of 4, offset 40 goes out as 10.
  atHostRate.offset /= mOversampling;
  mPlug.SendMidiEvent(atHostRate);
}

}  // namespace zelk::synth
