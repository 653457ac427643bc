#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

// A picture from a vertical frame strip, the frame chosen from the value.
class IFrameWidget : public IWidget {
public:
  IFrameWidget(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
               int blendMode);

  bool Paint(IGraphicsCore* core) override;

  // Frame 1..frames for a value 0..1: evenly spaced, the nearest one.
  static int FrameFor(int frames, double value);
  // The box of one frame of the strip with its top-left corner at (x, y).
  static IBox FrameBox(int x, int y, const ISkinBitmap& strip);

  ISkinBitmap strip;
};
