/*
 * Draws a wheel from a vertical strip of frames, mapping the value to a frame and a vertical drag
 * to a new value.
 */
#include "editor/WheelWidget.h"

#include <algorithm>

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

WheelWidget::WheelWidget(IPlugBase* plug, const IBox& box, int paramIndex, const ISkinBitmap& strip)
    : IWidget(plug, box, paramIndex, IBlend{IBlend::BlendAlpha, 1.0f}),
      frameHeight(strip.height / (strip.frames > 0 ? strip.frames : 1)),
      strip(strip) {
  value = 0.5;
}

// With 64 frames of 10 pixels, value 0.5 gives 640 * 0.5 / 10 = frame 32.
int WheelWidget::FrameFor(double v) const {
  return frameHeight > 0 ? static_cast<int>(strip.height * v / frameHeight) : 1;
}

double WheelWidget::Dragged(int dy) const {
  if (frameHeight <= 0) return value;
  // Dragging up makes dy negative and raises the value: from 0.5, dy -5 at frame height 20 gives
  // 0.75.
  return std::clamp(value - static_cast<double>(dy) / frameHeight, 0.0, 1.0);
}

bool WheelWidget::Paint(IGraphicsCore* core) {
  return core->BlitFrame(strip, box, FrameFor(value));
}

}  // namespace zelk::editor
