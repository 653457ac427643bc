/*
 * Maps the pointer's place along the picture straight to a value, for presses and drags alike, so
 * the cap cannot drift from the pointer. A right press asks for a value instead.
 */
#include "editor/JumpSlider.h"

#include "editor/EditorScale.h"

using zelk::graphics::IBlend;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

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
    // A 112 pixel wide box with margin 6 has 100 pixels of travel, so 31 pixels from the left
    // gives 0.25. Presses in the margins give values below 0 or above 1.
    value = static_cast<double>(x - box.left - margin) / (box.right - box.left - 2 * margin);
  } else {
    // Subtracted from 1 so that the top is the high end.
    value = 1.0 - static_cast<double>(y - box.top - margin) / (box.bottom - box.top - 2 * margin);
  }
  MarkDirty(true);
}

void JumpSlider::DragTo(int x, int y, int, int, const IMouseState& mouse) { PressAt(x, y, mouse); }

}  // namespace zelk::editor
