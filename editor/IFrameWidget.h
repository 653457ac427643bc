#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

// A picture from a vertical frame strip, the frame chosen from the value.
class IFrameWidget : public graphics::IWidget {
public:
  IFrameWidget(plug::IPlugBase* plug, int x, int y, int paramIndex,
               const graphics::ISkinBitmap& strip, int blendMode);

  bool Paint(graphics::IGraphicsCore* core) override;

  // Frame 1..frames for a value 0..1: evenly spaced, the nearest one.
  static int FrameFor(int frames, double value);
  // The box of one frame of the strip with its top-left corner at (x, y).
  static graphics::IBox FrameBox(int x, int y, const graphics::ISkinBitmap& strip);

  graphics::ISkinBitmap strip;
};

}  // namespace zelk::editor
