/*
 * Builds the strip's window from its widgets and connects each one to what it does. The step
 * buttons act on the plug-in directly through StepProgram, while the name field and the file
 * buttons pass their presses to StripActions. The callbacks hold the plug-in by pointer and the
 * actions by reference, so both must outlive the strip.
 */
#include "standalone/ProgramStrip.h"

#include <functional>

#include "graphics/IGraphicsWindow.h"
#include "plug/IPlugBase.h"
#include "standalone/FilledBox.h"
#include "standalone/ProgramNameField.h"
#include "standalone/StripButton.h"
#include "standalone/StripStyle.h"
#include "synth/SynthIdentity.h"

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsWindow;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::standalone {

namespace {

constexpr int kTop = 3;
constexpr int kBottom = ProgramStrip::kHeight - 3;

struct FileButton {
  const char* label;
  int left;
  PresetFiles::Kind kind;
  bool save;
};
constexpr int kFileButtonWidth = 86;
// Each button starts 90 after the one before and is 86 wide, which leaves gaps of 4; the last ends
// at 736, inside kWidth.
constexpr FileButton kFileButtons[] = {
    {"Load .fxp", 380, PresetFiles::Kind::kProgram, false},
    {"Save .fxp", 470, PresetFiles::Kind::kProgram, true},
    {"Load .fxb", 560, PresetFiles::Kind::kBank, false},
    {"Save .fxb", 650, PresetFiles::Kind::kBank, true},
};

}  // namespace

ProgramStrip::ProgramStrip(IPlugBase& plug, StripActions& actions)
    : mWindow(std::make_unique<IGraphicsWindow>(&plug, kWidth, kHeight,
                                                synth::kEditorFramesPerSecond)) {
  mWindow->PrepareSurface();
  // The callbacks copy this pointer, so they do not depend on the constructor's parameters after
  // it returns.
  IPlugBase* p = &plug;
  mWindow->AddWidget(new FilledBox(p, IBox{0, 0, kWidth, kHeight}, StripStyle::kBackground));
  mWindow->AddWidget(
      new StripButton(p, IBox{4, kTop, 30, kBottom}, "<", [p] { StepProgram(*p, -1); }));
  mWindow->AddWidget(
      new StripButton(p, IBox{32, kTop, 58, kBottom}, ">", [p] { StepProgram(*p, 1); }));
  mName = new ProgramNameField(p, IBox{62, kTop, 372, kBottom},
                               [&actions] { actions.ToggleProgramList(); });
  mWindow->AddWidget(mName);
  for (const FileButton& button : kFileButtons) {
    mWindow->AddWidget(new StripButton(
        p, IBox{button.left, kTop, button.left + kFileButtonWidth, kBottom}, button.label,
        [&actions, button] { actions.AskForFile(button.kind, button.save); }));
  }
}

// Closes the window while mWindow and mName are still there; the members go only after this body.
ProgramStrip::~ProgramStrip() { mWindow->CloseEditor(); }

void ProgramStrip::ShowMessage(const std::string& text) { mName->ShowMessage(text); }

void ProgramStrip::StepProgram(IPlugBase& plug, int step) {
  // Covers the search and the load, so the slot found is still the one that gets loaded.
  ILockGuard guard(plug.InstanceLock());
  const int count = plug.NPresets();
  int index = plug.CurrentPresetIndex();
  // At most one full round, whose last try is the current program itself: if it is the only
  // initialised one, it is loaded again. With none initialised nothing happens.
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the sum from going negative: from 0 with step -1 and 128 programs, 127 %
    // 128 gives 127.
    index = (index + step + count) % count;
    if (plug.PresetInitialised(index)) {
      plug.LoadPreset(index);
      return;
    }
  }
}

}  // namespace zelk::standalone
