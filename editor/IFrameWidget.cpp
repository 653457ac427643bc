/*
 * Shows the frame of a vertical strip nearest to the value; the box is sized to one frame when the
 * widget is built.
 */
#include "editor/IFrameWidget.h"

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

IFrameWidget::IFrameWidget(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
                           int blendMode)
    : IWidget(plug, FrameBox(x, y, strip), paramIndex, IBlend{blendMode, 1.0f}), strip(strip) {}

int IFrameWidget::FrameFor(int frames, double value) {
  if (frames <= 1) return 1;
  // Adding 0.5 rounds to the nearest frame: with 5 frames, 0.6 gives 2.9, cut to 2, so frame 3.
  // Values outside 0..1 end up on the first or last frame.
  const int frame = static_cast<int>((frames - 1) * value + 0.5) + 1;
  if (frame < 1) return 1;
  return frame > frames ? frames : frame;
}

IBox IFrameWidget::FrameBox(int x, int y, const ISkinBitmap& strip) {
  // A strip with no frame count is taken as one frame, which avoids dividing by zero.
  const int frames = strip.frames > 0 ? strip.frames : 1;
  return IBox{x, y, x + strip.width, y + strip.height / frames};
}

bool IFrameWidget::Paint(IGraphicsCore* core) {
  return core->BlitFrame(strip, box, FrameFor(strip.frames, value), &blend);
}

}  // namespace zelk::editor
