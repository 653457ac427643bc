#pragma once

#include <atomic>
#include <cstdint>

#include "editor/EditorLayout.h"
#include "editor/IndicatorLevels.h"
#include "editor/SkinImages.h"
#include "editor/ViewSize.h"
#include "graphics/IBox.h"

namespace zelk::graphics {
class IGraphicsCore;
}  // namespace zelk::graphics

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::editor {

class EditorEngine;

// The synthesizer's side of its editor, owned by the plug-in: the prepared skin, the view, the
// indices of the widgets that show engine state and the on-screen keyboard's held keys.
// Engine-to-editor calls only store values in widgets and mark them for painting, and do
// nothing until an editor has been built.
class SynthEditor {
public:
  static constexpr int kKeys = SkinImages::kKeys;
  static constexpr int kKeyboardLowNote = 36;  // the note of key 0

  SynthEditor(plug::IPlugBase* plug, EditorEngine* engine);
  // Gives back the 75 % keys this instance composed. The editor window must be closed.
  ~SynthEditor();
  SynthEditor(const SynthEditor&) = delete;
  SynthEditor& operator=(const SynthEditor&) = delete;

  // The skin the build prepared, when it is linked in; else the one the process's first editor
  // prepared (SharedSkin). Either way shared with every other instance.
  void PrepareSkin(graphics::IGraphicsCore& editor);
  // Prepares the skin through the editor's bitmap caches, composing this instance's 75 % keys.
  void PrepareSkinImages(graphics::IGraphicsCore& editor);
  // Replaces every widget with the layout of one view of the current skin (full size or 75 %,
  // or 200 % or 150 % for the large one) and loads every parameter into it.
  void BuildEditor(graphics::IGraphicsCore* editor, bool fullSize, bool keyboard);
  // Shows a view of any size. The large skin's pictures for a view are prepared the first time
  // that view is shown, outside the instance lock; nothing of them is made before.
  void ShowView(graphics::IGraphicsCore* editor, ViewSize size, bool keyboard);
  // A view the user chose, which no starting size replaces from now on; a size picked from the
  // size list is also kept as the user's choice for the next editor (keep).
  void PickView(ViewSize size, bool keyboard, bool keep);
  // Before the editor's window opens: until the user picks a size, the view takes the starting
  // size: the user's last choice, else the host's scale factor, else the screen's. Its skin is
  // prepared here, before the window exists; the view is shown once the window is open
  // (EditorWindowOpened), so that the window grows the host's frame as the view selector does.
  void EditorOpening(graphics::IGraphicsCore* editor);
  void EditorWindowOpened(graphics::IGraphicsCore* editor);
  // The host's scale factor for the editor (2 for 200 %); 0 or less for none.
  void SetHostScale(double scale) { mHostScale = scale; }
  // The host's scale factor arriving while the editor may be open: until the user picks a
  // size and unless a chosen size is kept, an open editor takes the size for it at once.
  void HostScaleChanged(graphics::IGraphicsCore* editor, double scale);

  // --- Engine to editor.
  void ShowKeyState(int note, bool on);
  // Pitch bend -1..1 (pitch true) or modulation wheel 0..1.
  void ShowWheel(double x, bool pitch);
  void ShowStereoCable(bool on);
  // The meter snapshot, left alone while the start-up sweep owns the lights.
  void FeedIndicators(const IndicatorLevels& levels);
  // Every light the sweep drives at one brightness; the sweep owns the lights from now on.
  void SetAllLights(double brightness);
  void EndSweep() { mSweepRunning = false; }
  bool SweepRunning() const { return mSweepRunning; }

  // --- Editor to engine, each under the instance lock.
  // Velocity 0 releases. With releaseOthers every other held key is released: the on-screen
  // keyboard plays one key at a time.
  void PlayGuiKey(int key, int velocity, bool releaseOthers);
  void GuiPitchBend(double bend);
  void Panic();

  graphics::IGraphicsCore* Core() const { return mCore; }
  plug::IPlugBase* Plug() const { return mPlug; }
  // The skin of the current view's factor.
  const SkinImages& Skin() const { return mFactor == 1 ? mSkin : mLargeSkin; }
  bool FullSize() const { return mFullSize; }
  int Factor() const { return mFactor; }
  ViewSize Size() const { return ViewSizeOf(mFactor, mFullSize); }
  // Whether the large skin's 200 % and 150 % pictures have been prepared.
  bool LargeFullPrepared() const { return mLargeFullPrepared; }
  bool LargeSmallPrepared() const { return mLargeSmallPrepared; }
  bool Keyboard() const { return mKeyboard; }
  bool LabelPanel() const { return mLabelPanel; }
  void SetLabelPanel(bool labelled) { mLabelPanel = labelled; }
  const graphics::IBox& KeyboardBox() const { return mKeyboardBox; }
  bool KeyHeld(int key) const { return key >= 0 && key < kKeys && mHeldKeys[key] != 0; }

  int FirstKeyIndex() const { return mFirstKey; }
  int PitchWheelIndex() const { return mPitchWheel; }
  int ModWheelIndex() const { return mModWheel; }
  int VoiceLightIndex(int voice) const { return mVoiceLights[voice]; }
  int LightIndex(IndicatorLight light) const { return mLights[light]; }
  int CableIndex() const { return mCable; }

private:
  void ForgetIndices();
  // Prepares the pictures of a large view the first time they are asked for.
  void PrepareView(graphics::IGraphicsCore& editor, ViewSize size);
  // The user's kept choice, else the size for the host's or the screen's scale factor.
  ViewSize StartingSize(graphics::IGraphicsCore& editor) const;
  // Shows a view in an open window while the window's own thread rests.
  void ShowInOpenWindow(graphics::IGraphicsCore* editor, ViewSize size);
  void AddRow(const LayoutRow& row, bool fullSize, bool keyboard);
  void AddKeys(bool fullSize);
  void Push(int widgetIndex, double value);

  plug::IPlugBase* mPlug;
  EditorEngine* mEngine;
  graphics::IGraphicsCore* mCore = nullptr;
  SkinImages mSkin;
  bool mComposedKeys = false;  // the 75 % keys are this instance's own
  SkinImages mLargeSkin;
  bool mLargeFullPrepared = false;
  bool mLargeSmallPrepared = false;  // the 150 % keys are this instance's own
  int mFactor = 1;
  double mHostScale = 0.0;
  bool mViewPicked = false;
  bool mStartPending = false;
  ViewSize mStartSize = ViewSize::k100;
  bool mFullSize = true;
  bool mKeyboard = true;
  bool mLabelPanel = false;
  std::atomic<bool> mSweepRunning{false};
  graphics::IBox mKeyboardBox;
  int mFirstKey = -1;
  int mPitchWheel = -1;
  int mModWheel = -1;
  int mVoiceLights[IndicatorLevels::kVoices];
  int mLights[kIndicatorLightCount];
  int mCable = -1;
  uint8_t mHeldKeys[kKeys] = {};
};

}  // namespace zelk::editor
