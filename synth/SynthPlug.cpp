/*
 * Puts the editor and the saved state on top of EnginePlug. What the engine shows goes through
 * mEditorSide, with indicator snapshots first turned into light levels; keys, bends and
 * all-notes-off from the editor go the other way, to the engine.
 */
#include "synth/SynthPlug.h"

#include "graphics/IGraphicsWindow.h"

using zelk::engine::IndicatorSnapshot;

SynthPlug::SynthPlug(audioMasterCallback host)
    : EnginePlug(host, "0-1 0-2", kNumPresets, "Zelk (no SSE2)", "Varno", kVendorVersion, kUniqueID,
                 kVendorID) {
  LoadPresetByName("Accept No Substitute");
  CreateEditor();
}

SynthPlug::~SynthPlug() {
  // The window's thread must not reach the editor's side of the plug-in once it is gone.
  if (Editor()) Editor()->CloseEditor();
}

void SynthPlug::CreateEditor() {
  auto* editor = new IGraphicsWindow(this, kEditorWidth, kEditorHeight, kEditorFramesPerSecond);
  mEditorSide.PrepareSkinImages(*editor);
  mEditorSide.BuildEditor(editor, true, true);
  // Attached last, so the framework receives an editor whose images and controls are already in
  // place.
  AttachEditor(editor);
}

void SynthPlug::ShowKeyState(int note, bool on) { mEditorSide.ShowKeyState(note, on); }

void SynthPlug::ShowWheel(double value, bool pitch) { mEditorSide.ShowWheel(value, pitch); }

void SynthPlug::ShowStereoCable(bool on) { mEditorSide.ShowStereoCable(on); }

void SynthPlug::FeedIndicators(const IndicatorSnapshot& snapshot) {
  mEditorSide.FeedIndicators(LightLevels(snapshot));
}

IndicatorLevels SynthPlug::LightLevels(const IndicatorSnapshot& s) {
  IndicatorLevels levels;
  // Maps the LFO's -1 to 1 onto a light level of 0 to 1, so its zero crossing gives 0.5.
  levels.lfo1Phase0 = (s.lfo1[0] + 1.0) * 0.5;
  levels.lfo1Phase1 = (s.lfo1[1] + 1.0) * 0.5;
  levels.lfo1Phase2 = (s.lfo1[2] + 1.0) * 0.5;
  levels.osc1 = s.oscillator1Level;
  levels.osc2 = s.oscillator2Level;
  // The share of the sync period still to run: 100 left of 400 gives 0.25. A period of 0 is tested
  // first to avoid dividing by it.
  const double beat = s.syncPeriod != 0 ? static_cast<double>(s.syncCountdown) / s.syncPeriod : 0.0;
  levels.filterBeat = s.syncFilter ? beat : 0.0;
  levels.outputBeat = s.syncOutput ? beat : 0.0;
  levels.tremolo = s.tremolo > 0.0 ? (s.lfo2 + 1.0) * 0.5 : 0.0;
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) {
    // An inactive voice is dark whatever its envelope still holds.
    levels.voices[v] = s.voiceActive[v] ? s.voiceEnvelope[v] : 0.0;
  }
  levels.overload = s.overload;
  return levels;
}

void SynthPlug::EngineNote(int note, int velocity) { Engine().PlayGuiKey(note, velocity); }

void SynthPlug::EnginePitchBend(double bend) { Engine().GuiPitchBend(bend); }

void SynthPlug::EngineAllNotesOff() { Engine().AllNotesOff(true); }

bool SynthPlug::SaveState(IStateBlob& blob) {
  ILockGuard guard(InstanceLock());
  // The marker goes first because LoadState reads it first; if it cannot be written, no parameters
  // are.
  return blob.PutInt(kStateMarker) && SerializeParams(blob);
}

// A marker below 1000 loads nothing (0); data that ends before the marker, or before the
// extra word that marker 1000 carries, is malformed (-1).
int SynthPlug::LoadState(const IStateBlob& blob, int pos) {
  ILockGuard guard(InstanceLock());
  int32_t marker = 0;
  pos = blob.GetInt(&marker, pos);
  if (pos < 0) return -1;
  if (marker < 1000) return 0;
  if (marker == 1000) {
    int32_t skipped = 0;
    pos = blob.GetInt(&skipped, pos);
    if (pos < 0) return -1;
  }
  // Here pos is just past the marker, or past the extra word after marker 1000, where the
  // parameters begin.
  return UnserializeParams(blob, pos);
}
