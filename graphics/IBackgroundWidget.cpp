/*
 * Paints one frame of a strip at the editor's top left corner, replacing what is there, with the
 * frame picked by the widget's value.
 */
#include "graphics/IBackgroundWidget.h"

#include "graphics/IGraphicsCore.h"

using zelk::plug::IPlugBase;

namespace zelk::graphics {

static IBox FrameBox(const ISkinBitmap& strip) {
  const int frames = strip.frames > 0 ? strip.frames : 1;
  return IBox{0, 0, strip.width, strip.height / frames};
}

IBackgroundWidget::IBackgroundWidget(IPlugBase* plug, const ISkinBitmap& strip)
    : IWidget(plug, FrameBox(strip), -1, IBlend{IBlend::BlendReplace, 1.0f}), mStrip(strip) {}

bool IBackgroundWidget::Paint(IGraphicsCore* core) {
  const int n = mStrip.frames;
  int frame = 1;
  if (n > 1) {
    // Rounds to the nearest frame: five frames at value 0.5 give 2.5, cut to 2, plus 1 = frame 3.
    frame = static_cast<int>((n - 1) * value + 0.5) + 1;
    if (frame < 1) frame = 1;
    if (frame > n) frame = n;
  }
  return core->BlitFrame(mStrip, box, frame, &blend);
}

}  // namespace zelk::graphics
