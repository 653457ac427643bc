/*
 * Steps a value through the strip's frames on each left press and wraps to 0 after the last;
 * drawing is inherited.
 */
#include "editor/ICycleSwitch.h"

#include "editor/EditorScale.h"

using zelk::graphics::IBlend;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

ICycleSwitch::ICycleSwitch(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
                           bool fullSize, int hitHeight)
    : IFrameWidget(plug, ScaleCoordinate(x, fullSize), ScaleCoordinate(y, fullSize), paramIndex,
                   strip, IBlend::BlendAlpha) {
  if (hitHeight != 0) {
    // c is the negated middle of the box: for 100..121 it is -110, so a hit height of 30 gives
    // 95..125.
    const int c = static_cast<int>(static_cast<float>((box.top + box.bottom) * -0.5));
    hitBox.top = -(hitHeight / 2) - c;
    hitBox.bottom = hitHeight / 2 - c;
  }
}

void ICycleSwitch::PressAt(int, int, const IMouseState& mouse) {
  double v = value;
  if (mouse.right) {
    AskForValue();
  } else {
    // Three frames step by 0.5: 0, 0.5, 1, then 1.5 wraps to 0. The limit of 1.001 keeps rounding
    // in the sum from skipping the last frame.
    v += strip.frames > 1 ? 1.0 / (strip.frames - 1) : 1.0;
  }
  if (v > 1.001) v = 0.0;
  value = v;
  MarkDirty(true);
}

}  // namespace zelk::editor
