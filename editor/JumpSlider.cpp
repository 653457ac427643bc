/*
 * Sets the value straight from the pointer's position, so a drag is handled as a repeated press
 * and ignores the movement deltas.
 */
#include "editor/JumpSlider.h"

#include "editor/EditorScale.h"

namespace {

// The 6-pixel margins make both ends of the travel reachable on the picture's edge.
constexpr int kMargin = 6;

}  // namespace

JumpSlider::JumpSlider(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
                       bool fullSize, bool horizontal)
    : IFrameWidget(plug, ScaleCoordinate(x, fullSize), ScaleCoordinate(y, fullSize), paramIndex,
                   strip, IBlend::BlendAlpha),
      horizontal(horizontal ? 1 : 0) {}

void JumpSlider::PressAt(int x, int y, const IMouseState& mouse) {
  if (mouse.right) {
    AskForValue();
    return;
  }
  if (horizontal) {
    value = static_cast<double>(x - box.left - kMargin) / (box.right - box.left - 2 * kMargin);
  } else {
    // Screen y grows downwards, hence the 1.0 minus. For a box from 120 to 180, y = 126 gives 1,
    // 150 gives 0.5 and 174 gives 0.
    value = 1.0 - static_cast<double>(y - box.top - kMargin) / (box.bottom - box.top - 2 * kMargin);
  }
  MarkDirty(true);
}

void JumpSlider::DragTo(int x, int y, int, int, const IMouseState& mouse) { PressAt(x, y, mouse); }
