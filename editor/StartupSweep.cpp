#include "editor/StartupSweep.h"

#include "editor/SynthEditor.h"
#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

std::atomic<bool> StartupSweep::sDone{false};

StartupSweep::StartupSweep(SynthEditor* editor, IPlugBase* plug, int x, int y)
    : IWidget(plug, IBox{x, y, x + kWidth, y + kHeight}, -1, IBlend{IBlend::BlendAlpha, 1.0f}),
      editor(editor) {
  hitBox = IBox{};
  for (int i = 0; i < kSteps; ++i) brightness[i] = Brightness(i);
}

double StartupSweep::Brightness(int step) {
  if (step <= 23) return (step + 1) / 24.0;
  if (step <= 35) return (36 - step) / 12.0;
  return 0.0;
}

// A sweep that another editor of the process finished still has to hand its own lights back.
bool StartupSweep::NeedsPaint() { return !sDone || editor->SweepRunning(); }

bool StartupSweep::Paint(IGraphicsCore* core) {
  if (sDone) {
    if (editor->SweepRunning()) {
      editor->EndSweep();
      SetHidden(true);
    }
    return true;
  }
  editor->SetAllLights(brightness[kSteps - stepsLeft]);
  if (--stepsLeft <= 0) {
    editor->EndSweep();
    sDone = true;
    SetHidden(true);
    // From now on only what changed is painted again; every widget is marked once.
    core->SetStrictPaint(false);
  }
  return true;
}

}  // namespace zelk::editor
