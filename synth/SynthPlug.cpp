/*
 * Joins the engine plug-in to the editor's side and the state format, mostly by forwarding. Engine
 * state flows out to the editor's side, while the editor's keys, bend and panic flow back into the
 * engine. Window events are passed on together with the current editor. Construction loads the
 * start program first and builds the editor after it.
 */
#include "synth/SynthPlug.h"

#include "graphics/IGraphicsWindow.h"
#include "synth/IndicatorLights.h"
#include "synth/ProgramState.h"

using zelk::engine::IndicatorSnapshot;
using zelk::graphics::IGraphicsWindow;
using zelk::plug::IStateBlob;
using zelk::synth::ProgramState;

namespace zelk::synth {

SynthPlug::SynthPlug(audioMasterCallback host)
    : EnginePlug(host, "0-1 0-2", zelk::synth::kProgramSlots, zelk::synth::kEffectName,
                 zelk::synth::kVendorName, zelk::synth::kVendorVersion, zelk::synth::kUniqueID,
                 zelk::synth::kVendorID) {
  LoadPresetByName(zelk::synth::kStartPreset);
  CreateEditor();
}

SynthPlug::~SynthPlug() {
  // The window's thread must not reach the editor's side of the plug-in once it is gone.
  if (Editor()) Editor()->CloseEditor();
}

void SynthPlug::CreateEditor() {
  auto* editor = new IGraphicsWindow(this, zelk::synth::kEditorWidth, zelk::synth::kEditorHeight,
                                     zelk::synth::kEditorFramesPerSecond);
  // The skin is prepared on the window before the controls are built, and the window is attached
  // only once it is complete.
  mEditorSide.PrepareSkin(*editor);
  mEditorSide.BuildEditor(editor, true, true);
  AttachEditor(editor);
}

void SynthPlug::EditorOpening() { mEditorSide.EditorOpening(Editor()); }

void SynthPlug::EditorWindowOpened() { mEditorSide.EditorWindowOpened(Editor()); }

void SynthPlug::HostScaleChanged(double scale) { mEditorSide.HostScaleChanged(Editor(), scale); }

void SynthPlug::ShowKeyState(int note, bool on) { mEditorSide.ShowKeyState(note, on); }

void SynthPlug::ShowWheel(double value, bool pitch) { mEditorSide.ShowWheel(value, pitch); }

void SynthPlug::ShowStereoCable(bool on) { mEditorSide.ShowStereoCable(on); }

void SynthPlug::FeedIndicators(const IndicatorSnapshot& snapshot) {
  // The snapshot is turned into light levels here, so the editor's side never handles engine
  // types.
  mEditorSide.FeedIndicators(zelk::synth::LightLevels(snapshot));
}

void SynthPlug::EngineNote(int note, int velocity) { Engine().PlayGuiKey(note, velocity); }

void SynthPlug::EnginePitchBend(double bend) { Engine().GuiPitchBend(bend); }

// True has the host told of the release too.
void SynthPlug::EngineAllNotesOff() { Engine().AllNotesOff(true); }

// ProgramState takes the instance lock for both directions, so neither forward locks here.
bool SynthPlug::SaveState(IStateBlob& blob) { return ProgramState::Save(*this, blob); }

int SynthPlug::LoadState(const IStateBlob& blob, int pos) {
  return ProgramState::Load(*this, blob, pos);
}

}  // namespace zelk::synth
