/*
 * Maps the height of a press to a value and lights the matching button, with the top as 1. It
 * needs its own Paint because the base one calls the base's static FrameFor, which runs the other
 * way.
 */
#include "editor/ModeColumn.h"

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

ModeColumn::ModeColumn(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip)
    : IFrameWidget(plug, x, y, paramIndex, strip, IBlend::BlendAlpha) {}

void ModeColumn::PressAt(int, int y, const IMouseState& mouse) {
  if (mouse.right) {
    AskForValue();
    return;
  }
  // Presses in the end margins fall outside 0..1, and FrameFor holds those at the end buttons.
  value = 1.0 - static_cast<double>(y - box.top - margin) / (box.bottom - box.top - 2 * margin);
  MarkDirty(true);
}

void ModeColumn::DoubleClickAt(int x, int y, const IMouseState& mouse) { PressAt(x, y, mouse); }

int ModeColumn::FrameFor(int frames, double value) {
  // With 8 frames, value 1 gives 8 - 7 = 1, 0.5 gives 8 - 4 = 4 and 0 gives 8.
  const int frame = frames - static_cast<int>((frames - 1) * value + 0.5);
  if (frame < 1) return 1;
  return frame > frames ? frames : frame;
}

bool ModeColumn::Paint(IGraphicsCore* core) {
  return core->BlitFrame(strip, box, FrameFor(strip.frames, value), &blend);
}

}  // namespace zelk::editor
