/*
 * Builds the editor's widgets for a chosen view and carries values between them and the engine.
 * ShowView prepares the pictures a view needs, sets the factor and lets BuildEditor turn the
 * layout rows into widgets, while AddRow and AddKeys note the indices of those that are updated
 * later. The Show and Feed methods push values to these indices, which hold only until the next
 * build. Notes, bends and panic from the widgets go to the engine under the plug-in's instance
 * lock, which a rebuild takes too.
 */
#include "editor/SynthEditor.h"

#include <algorithm>
#include <string>

#include "editor/CableLight.h"
#include "editor/CentreKnob.h"
#include "editor/EditorEngine.h"
#include "editor/GlowKnob.h"
#include "editor/GlowLight.h"
#include "editor/ICycleSwitch.h"
#include "editor/IDocLink.h"
#include "editor/IKnobWidget.h"
#include "editor/JumpSlider.h"
#include "editor/KeyWidget.h"
#include "editor/LinkedSkin.h"
#include "editor/SharedSkin.h"
#include "editor/ModWheel.h"
#include "editor/ModeColumn.h"
#include "editor/PanelSwitch.h"
#include "editor/PanicButton.h"
#include "editor/PitchWheel.h"
#include "editor/PrepareSkinImages.h"
#include "editor/StartupSweep.h"
#include "editor/StepKnob.h"
#include "editor/VersionDigits.h"
#include "editor/ViewSelector.h"
#include "editor/ViewSizeStore.h"
#include "graphics/IGraphicsCore.h"
#include "graphics/ISkinStores.h"
#include "plug/IPlugBase.h"

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::ISkinStores;
using zelk::graphics::IWidget;
using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::editor {

namespace {

constexpr const char* kManualFile = "Zelk_manual.pdf";
constexpr IBox kFullKeyboardBox{214, 357, 973, 516};
// The full-size box times 0.75, rounded down: 214 gives 160.5 and so 160, 973 gives 729.75 and so
// 729.
constexpr IBox kSmallKeyboardBox{160, 267, 729, 387};

}  // namespace

SynthEditor::SynthEditor(IPlugBase* plug, EditorEngine* engine) : mPlug(plug), mEngine(engine) {
  ForgetIndices();
}

SynthEditor::~SynthEditor() {
  // Nothing else refers to them: they never enter the caches.
  if (mComposedKeys) {
    for (const ISkinBitmap& key : mSkin.smallKeys) ISkinStores::Get().live.Release(key.bitmap);
  }
  if (mLargeSmallPrepared) {
    for (const ISkinBitmap& key : mLargeSkin.smallKeys) ISkinStores::Get().live.Release(key.bitmap);
  }
}

void SynthEditor::ForgetIndices() {
  mFirstKey = mPitchWheel = mModWheel = mCable = -1;
  std::fill(std::begin(mVoiceLights), std::end(mVoiceLights), -1);
  std::fill(std::begin(mLights), std::end(mLights), -1);
}

// mSkin gets a copy of the records, while the bitmaps stay with the linked or shared skin.
// mComposedKeys is not set here, so the destructor does not release their keys.
void SynthEditor::PrepareSkin(IGraphicsCore& editor) {
  const SkinImages* linked = zelk::editor::LinkedSkin();
  mSkin = linked ? *linked : zelk::editor::SharedSkin::Process().Get(editor);
}

void SynthEditor::PrepareSkinImages(IGraphicsCore& editor) {
  // The name before :: is looked up only among namespaces and types, so the parameter called
  // editor does not hide the namespace. Without the prefix the call would find this member.
  editor::PrepareSkinImages(editor, mSkin);
  mComposedKeys = true;
}

// Each half is made at most once per editor. Showing 200 % makes only the first; a later switch to
// 150 % then adds just the 75 % copies.
void SynthEditor::PrepareView(IGraphicsCore& editor, ViewSize size) {
  const ViewSizeInfo& info = InfoOf(size);
  if (info.factor == 1) return;
  // 150 % is made from the 200 % pictures, which are kept: 200 % alone needs no more.
  if (!mLargeFullPrepared) {
    editor::PrepareFullSizeImages(editor, mLargeSkin, info.factor);
    mLargeFullPrepared = true;
  }
  if (!info.fullSize && !mLargeSmallPrepared) {
    editor::PrepareSmallImages(editor, mLargeSkin, info.factor);
    mLargeSmallPrepared = true;
  }
}

void SynthEditor::ShowView(IGraphicsCore* editor, ViewSize size, bool keyboard) {
  if (!editor) return;
  const ViewSizeInfo& info = InfoOf(size);
  PrepareView(*editor, size);
  mFactor = info.factor;
  editor->SetViewFactor(mFactor);
  BuildEditor(editor, info.fullSize, keyboard);
}

void SynthEditor::PickView(ViewSize size, bool keyboard, bool keep) {
  // From here on EditorOpening and HostScaleChanged leave the view alone, even when keep is false
  // and nothing is saved.
  mViewPicked = true;
  ShowView(mCore, size, keyboard);
  if (keep) ViewSizeStore::Save(size);
}

// A saved size wins over any scale. The host's scale counts once it is above 0, the screen's only
// until then.
ViewSize SynthEditor::StartingSize(IGraphicsCore& editor) const {
  ViewSize size = ViewSize::k100;
  if (ViewSizeStore::Load(size)) return size;
  return ViewSizeForScale(mHostScale > 0.0 ? mHostScale : editor.ScreenScale());
}

// Prepares the pictures ahead and only notes the size; EditorWindowOpened builds the widgets.
// Clearing the flag first drops a size left by an opening whose window never came.
void SynthEditor::EditorOpening(IGraphicsCore* editor) {
  mStartPending = false;
  if (!editor || mViewPicked || editor->IsOpen()) return;
  const ViewSize size = StartingSize(*editor);
  if (size == Size()) return;
  PrepareView(*editor, size);
  mStartSize = size;
  mStartPending = true;
}

void SynthEditor::EditorWindowOpened(IGraphicsCore* editor) {
  if (!editor || !mStartPending) return;
  mStartPending = false;
  ShowInOpenWindow(editor, mStartSize);
}

void SynthEditor::HostScaleChanged(IGraphicsCore* editor, double scale) {
  // Kept even while the window is closed, so that the next EditorOpening can start from it.
  mHostScale = scale;
  if (!editor || mViewPicked || !editor->IsOpen()) return;
  const ViewSize size = StartingSize(*editor);
  if (size != Size()) ShowInOpenWindow(editor, size);
}

void SynthEditor::ShowInOpenWindow(IGraphicsCore* editor, ViewSize size) {
  // The window's own thread may be painting: it rests while the widgets are replaced.
  ILock* windowLock = editor->WindowThreadLock();
  // BuildEditor takes the instance lock inside this one. Code that needs both has to keep that
  // order, or two threads can block each other.
  if (windowLock) windowLock->Lock();
  ShowView(editor, size, mKeyboard);
  if (windowLock) windowLock->Unlock();
}

void SynthEditor::BuildEditor(IGraphicsCore* editor, bool fullSize, bool keyboard) {
  if (!editor) return;
  ILockGuard guard(mPlug->InstanceLock());
  mFullSize = fullSize;
  mKeyboard = keyboard;
  const IBox view = ScaleBox(ViewBox(fullSize, keyboard), mFactor);
  editor->ResizeEditor(view.Width(), view.Height());
  mCore = editor;
  ForgetIndices();
  for (const LayoutRow& row : EditorLayout()) {
    if (row.views == LayoutViews::kKeyboard && !keyboard) continue;
    if (row.views == LayoutViews::kNoKeyboard && keyboard) continue;
    AddRow(row, fullSize, keyboard);
  }
  mKeyboardBox = ScaleBox(fullSize ? kFullKeyboardBox : kSmallKeyboardBox, mFactor);
  for (int i = 0; i < mPlug->NParams(); ++i) {
    editor->ParamChangedFromPlug(i, mPlug->ParamAt(i)->Normalized(), true);
  }
}

void SynthEditor::AddKeys(bool fullSize) {
  for (int k = 0; k < kKeys; ++k) {
    const int index = mCore->AddWidget(
        new KeyWidget(this, mPlug, Skin().KeyRect(k, fullSize), k, Skin().Key(k, fullSize)));
    // ShowKeyState and PlayGuiKey reach key k as mFirstKey + k, so the keys must be added one
    // after another with no other widget between them.
    if (k == 0) mFirstKey = index;
  }
}

void SynthEditor::AddRow(const LayoutRow& row, bool fullSize, bool keyboard) {
  // The rows give the boxes of the skin as drawn; a large view doubles every one of them.
  const IBox box = ScaleBox(fullSize ? row.full : row.small, mFactor);
  const IBox hit = ScaleBox(fullSize ? row.fullHit : row.smallHit, mFactor);
  // For these two the option is a length in pixels and grows with the view. For a step knob it is
  // a count of positions and for a jump slider a flag, which must stay as they are.
  const bool pixelOption =
      row.widget == LayoutWidget::kCycleSwitch || row.widget == LayoutWidget::kVersionDigits;
  const int option = (fullSize ? row.fullOption : row.smallOption) * (pixelOption ? mFactor : 1);
  const ISkinBitmap image =
      row.image >= 0 ? Skin().Image(static_cast<SkinImage>(row.image), fullSize) : ISkinBitmap{};
  // Each LayoutWidget value needs a case below: one without would leave this null for the code
  // after the switch.
  IWidget* widget = nullptr;
  switch (row.widget) {
    case LayoutWidget::kPanelSwitch:
      widget = new PanelSwitch(this, mPlug, hit, Skin().Panel(fullSize, keyboard, false),
                               Skin().Panel(fullSize, keyboard, true), mLabelPanel);
      break;
    case LayoutWidget::kKnob:
      widget = new IKnobWidget(mPlug, box.left, box.top, row.number, image);
      break;
    case LayoutWidget::kStepKnob:
      widget = new StepKnob(mPlug, box.left, box.top, row.number, image, option);
      break;
    case LayoutWidget::kCentreKnob:
      widget = new CentreKnob(mPlug, box.left, box.top, row.number, image);
      break;
    case LayoutWidget::kGlowKnob:
      widget = new GlowKnob(mPlug, row.full.left, row.full.top, row.number, fullSize, image,
                            Skin().Image(kImgBigKnob, fullSize));
      break;
    case LayoutWidget::kPitchWheel:
      widget = new PitchWheel(this, mPlug, box, image);
      break;
    case LayoutWidget::kModWheel:
      widget = new ModWheel(mPlug, box, row.number, image);
      break;
    case LayoutWidget::kKeys:
      AddKeys(fullSize);
      // AddKeys has already added its widgets, so the shared steps after the switch, which need a
      // single widget, must not run.
      return;
    case LayoutWidget::kCycleSwitch:
      widget =
          new ICycleSwitch(mPlug, row.full.left, row.full.top, row.number, image, fullSize, option);
      // A hit box given without a hit height is the row's own.
      if (row.hit == LayoutHit::kGiven && option == 0) widget->hitBox = hit;
      break;
    case LayoutWidget::kJumpSlider: {
      auto* slider = new JumpSlider(mPlug, row.full.left, row.full.top, row.number, image, fullSize,
                                    option != 0);
      slider->margin = kTravelMargin * mFactor;
      widget = slider;
      break;
    }
    case LayoutWidget::kModeColumn: {
      auto* column = new ModeColumn(mPlug, box.left, box.top, row.number, image);
      column->margin = kTravelMargin * mFactor;
      widget = column;
      break;
    }
    case LayoutWidget::kGlowLight:
      widget = new GlowLight(mPlug, box, image);
      break;
    case LayoutWidget::kVersionDigits:
      widget = new VersionDigits(mPlug, box, option, image);
      break;
    case LayoutWidget::kPanicButton:
      widget = new PanicButton(this, mPlug, box.left, box.top, image);
      break;
    case LayoutWidget::kCableLight:
      widget = new CableLight(mPlug, box.left, box.top, row.number, image);
      break;
    case LayoutWidget::kStartupSweep:
      widget = new StartupSweep(this, mPlug, box.left, box.top);
      break;
    case LayoutWidget::kViewSelector:
      widget = new ViewSelector(this, mPlug, box.left, box.top, image, fullSize, keyboard);
      break;
    case LayoutWidget::kDocLink: {
      std::string manual;
      mCore->ModuleFolder(manual);
      manual += kManualFile;
      widget = new IDocLink(mPlug, box, manual.c_str(), nullptr, nullptr);
      break;
    }
  }
  // At factor 1 the boxes these constructors set are kept. StartupSweep, for one, makes itself 467
  // by 268 at any factor, so a larger view has to overwrite its box.
  const bool placesItself =
      row.widget == LayoutWidget::kCycleSwitch || row.widget == LayoutWidget::kJumpSlider ||
      row.widget == LayoutWidget::kGlowKnob || row.widget == LayoutWidget::kStartupSweep;
  if (mFactor != 1 && placesItself) {
    // Widgets that place themselves from full-size positions, or have a size of their own, do so
    // for the skin as drawn.
    widget->box = box;
    widget->hitBox = row.hit == LayoutHit::kNone ? IBox{} : row.hit == LayoutHit::kSame ? box : hit;
  }
  // A row can switch these on but not off, so a flag set by the widget's constructor stays.
  widget->noPrompt = widget->noPrompt || row.noPrompt;
  widget->doubleClickAsPress = widget->doubleClickAsPress || row.doubleClickAsPress;
  const int index = mCore->AddWidget(widget);
  // Notes where later pushes go. For lights row.number is the place in the array, not a parameter.
  // kFirstKey needs nothing here, since AddKeys records that index.
  switch (row.role) {
    case LayoutRole::kPitchWheel:
      mPitchWheel = index;
      break;
    case LayoutRole::kModWheel:
      mModWheel = index;
      break;
    case LayoutRole::kVoiceLight:
      mVoiceLights[row.number] = index;
      break;
    case LayoutRole::kIndicatorLight:
      mLights[row.number] = index;
      break;
    case LayoutRole::kCable:
      mCable = index;
      break;
    case LayoutRole::kNone:
    case LayoutRole::kFirstKey:
      break;
  }
}

void SynthEditor::Push(int widgetIndex, double value) {
  mCore->PushWidgetValue(widgetIndex, value);
}

void SynthEditor::ShowKeyState(int note, bool on) {
  if (!mCore || !mKeyboard) return;
  // Notes below or above the drawn keys give a key out of range and are dropped.
  const int key = note - kKeyboardLowNote;
  if (key >= 0 && key < kKeys) Push(mFirstKey + key, on ? 1.0 : 0.0);
}

void SynthEditor::ShowWheel(double x, bool pitch) {
  if (!mCore || !mKeyboard) return;
  if (pitch) {
    // Maps a bend of -1 to 1 onto 0 to 1, so the centre, 0, gives 0.5. The modulation value is
    // passed on as it is.
    Push(mPitchWheel, (x + 1.0) * 0.5);
  } else {
    Push(mModWheel, x);
  }
}

void SynthEditor::ShowStereoCable(bool on) {
  if (mCore) Push(mCable, on ? 1.0 : 0.0);
}

void SynthEditor::FeedIndicators(const IndicatorLevels& levels) {
  ILockGuard guard(mPlug->InstanceLock());
  // While a sweep runs the levels are dropped, so that they do not overwrite its brightness.
  if (!mCore || mSweepRunning) return;
  Push(mLights[kLightLfo1Phase0], levels.lfo1Phase0);
  Push(mLights[kLightLfo1Phase1], levels.lfo1Phase1);
  Push(mLights[kLightLfo1Phase2], levels.lfo1Phase2);
  Push(mLights[kLightOsc1], levels.osc1);
  Push(mLights[kLightOsc2], levels.osc2);
  Push(mLights[kLightFilterBeat], levels.filterBeat);
  Push(mLights[kLightOutputBeat], levels.outputBeat);
  Push(mLights[kLightTremolo], levels.tremolo);
  double loudest = 0.0;
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) {
    Push(mVoiceLights[v], levels.voices[v]);
    loudest = std::max(loudest, levels.voices[v]);
  }
  // The output light follows the loudest voice, not a sum: voices at 0.2 and 0.7 give 0.7.
  Push(mLights[kLightOutput], loudest);
  Push(mLights[kLightOverload], levels.overload);
}

void SynthEditor::SetAllLights(double brightness) {
  ILockGuard guard(mPlug->InstanceLock());
  if (!mCore) return;
  mSweepRunning = true;
  for (int light = kLightLfo1Phase0; light <= kLightTremolo; ++light)
    Push(mLights[light], brightness);
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) Push(mVoiceLights[v], brightness);
}

// A velocity of 0 releases the key. With releaseOthers the new note goes out before the held ones
// end: moving from key 10 to 11 sends 11 on, then 10 off.
void SynthEditor::PlayGuiKey(int key, int velocity, bool releaseOthers) {
  if (key < 0 || key >= kKeys) return;
  ILockGuard guard(mPlug->InstanceLock());
  mEngine->EngineNote(kKeyboardLowNote + key, velocity);
  mHeldKeys[key] = velocity > 0 ? 1 : 0;
  if (!releaseOthers) return;
  for (int other = 0; other < kKeys; ++other) {
    if (other == key || !mHeldKeys[other]) continue;
    if (mCore && mKeyboard) Push(mFirstKey + other, 0.0);
    // Passing false stops the recursion after one level. The inner call takes the instance lock
    // again, so that lock must let the thread that holds it in a second time.
    PlayGuiKey(other, 0, false);
    mHeldKeys[other] = 0;
  }
}

void SynthEditor::GuiPitchBend(double bend) {
  ILockGuard guard(mPlug->InstanceLock());
  mEngine->EnginePitchBend(bend);
}

void SynthEditor::Panic() {
  // The same lock as for notes and bends, so that calls from the widgets reach the engine one at a
  // time.
  ILockGuard guard(mPlug->InstanceLock());
  mEngine->EngineAllNotesOff();
}

}  // namespace zelk::editor
