/*
 * Adds each drag movement to the value, scaled by the box size and the gearing, and draws the
 * matching strip frame. Movement is relative, so a press alone does not turn the knob.
 */
#include "editor/IKnobWidget.h"

#include "editor/IFrameWidget.h"
#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

IKnobWidget::IKnobWidget(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
                         bool horizontal, double gearing)
    : IWidget(plug, IFrameWidget::FrameBox(x, y, strip), paramIndex,
              IBlend{IBlend::BlendAlpha, 1.0f}),
      horizontal(horizontal ? 1 : 0),
      gearing(gearing),
      strip(strip) {}

double IKnobWidget::DragDelta(int dx, int dy) const {
  if (horizontal) return static_cast<double>(dx) / (box.right - box.left) / gearing;
  // Top minus bottom is negative, so dragging up raises the value: 36 pixels up on a 60 pixel box
  // with gearing 6 gives 0.1. The box must not be empty.
  return static_cast<double>(dy) / (box.top - box.bottom) / gearing;
}

void IKnobWidget::DragTo(int, int, int dx, int dy, const IMouseState&) {
  value += DragDelta(dx, dy);
  MarkDirty(true);
}

bool IKnobWidget::Paint(IGraphicsCore* core) {
  return core->BlitFrame(strip, box, IFrameWidget::FrameFor(strip.frames, value), &blend);
}

}  // namespace zelk::editor
