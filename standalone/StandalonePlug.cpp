/*
 * Carries the synthesizer core in a program without a host. Construction sets up the parameters,
 * the factory bank, the start program and the editor; Prepare then sets a rate and a block size,
 * and from there Process takes each period's MIDI and sound through the core. The remaining calls
 * go on to mBinding for the engine or to mEditorSide for the display.
 */
#include "standalone/StandalonePlug.h"

#include <algorithm>

#include "graphics/IGraphicsWindow.h"
#include "synth/IndicatorLights.h"
#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"
#include "synth/ProgramState.h"
#include "synth/SynthIdentity.h"

using zelk::graphics::IGraphicsWindow;
using zelk::platform::ILockGuard;
using zelk::platform::IMidiEvent;
using zelk::plug::IPlugBase;
using zelk::plug::IStateBlob;
using zelk::synth::DefineParamsFromTable;
using zelk::synth::FillFactoryBank;

namespace zelk::standalone {

StandalonePlug::StandalonePlug()
    : IPlugBase(kParamCount, "0-2", synth::kProgramSlots, synth::kEffectName, "",
                synth::kVendorName, synth::kVendorVersion, synth::kUniqueID, synth::kVendorID, 0,
                true, true, true) {
  ConnectOutputs(0, NOutputs(), true);
  // The parameters are defined first, since the bank and the start program that follow hold values
  // for them.
  DefineParamsFromTable(*this);
  FillFactoryBank(*this);
  LoadPresetByName(synth::kStartPreset);
  auto* editor = new IGraphicsWindow(this, synth::kEditorWidth, synth::kEditorHeight,
                                     synth::kEditorFramesPerSecond);
  mEditorSide.PrepareSkin(*editor);
  mEditorSide.BuildEditor(editor, true, true);
  AttachEditor(editor);
}

// mEditorSide is a member, so it is destroyed right after this body and before the IPlugBase part;
// leaving the closing to the base would come too late.
StandalonePlug::~StandalonePlug() {
  // The window's thread must not reach the editor's side once it is gone.
  if (Editor()) Editor()->CloseEditor();
}

void StandalonePlug::Prepare(double sampleRate, int maxFrames) {
  ILockGuard guard(InstanceLock());
  SetSampleRate(sampleRate);
  SetBlockFrames(maxFrames);
  // Comes last, so that the parameters are announced with the new rate and block size already in
  // place.
  NotifyAllParams();
}

void StandalonePlug::Process(const IMidiEvent* events, int count, float* left, float* right,
                             int frames) {
  ILockGuard guard(InstanceLock());
  for (int i = 0; i < count; ++i) HandleMidiEvent(events[i]);
  void* outputs[2] = {left, right};
  // Without a block size, as before Prepare, nothing can be rendered; the period is filled with
  // silence so that the device never plays stale memory.
  if (BlockFrames() > 0) {
    ProcessBuffers(HostBuffers::kFloat, nullptr, outputs, frames, false);
  } else {
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
  }
  // Advances after rendering, so a period sees the position of its own first frame: with 256
  // frames a period, 0, 256, 512. Silent periods count too.
  mSamplePosition += frames;
}

void StandalonePlug::ResetProcessing() { mBinding.ResetProcessing(); }

void StandalonePlug::ParamChanged(int paramIndex) { mBinding.ParamChanged(paramIndex); }

void StandalonePlug::RenderBlock(double**, double** outputs, int frames) {
  mBinding.RenderBlock(outputs, frames);
}

void StandalonePlug::HandleMidiEvent(const IMidiEvent& event) { mBinding.HandleMidiEvent(event); }

bool StandalonePlug::SaveState(IStateBlob& blob) { return synth::ProgramState::Save(*this, blob); }

int StandalonePlug::LoadState(const IStateBlob& blob, int pos) {
  return synth::ProgramState::Load(*this, blob, pos);
}

void StandalonePlug::EditorOpening() { mEditorSide.EditorOpening(Editor()); }

void StandalonePlug::EditorWindowOpened() { mEditorSide.EditorWindowOpened(Editor()); }

void StandalonePlug::HostTimeSignature(int* numerator, int* denominator) {
  *numerator = 4;
  *denominator = 4;
}

void StandalonePlug::ShowKeyState(int note, bool on) { mEditorSide.ShowKeyState(note, on); }

void StandalonePlug::ShowWheel(double value, bool pitch) { mEditorSide.ShowWheel(value, pitch); }

void StandalonePlug::ShowStereoCable(bool on) { mEditorSide.ShowStereoCable(on); }

void StandalonePlug::FeedIndicators(const engine::IndicatorSnapshot& snapshot) {
  mEditorSide.FeedIndicators(synth::LightLevels(snapshot));
}

void StandalonePlug::EngineNote(int note, int velocity) {
  mBinding.Engine().PlayGuiKey(note, velocity);
}

void StandalonePlug::EnginePitchBend(double bend) { mBinding.Engine().GuiPitchBend(bend); }

void StandalonePlug::EngineAllNotesOff() { mBinding.Engine().AllNotesOff(true); }

}  // namespace zelk::standalone
