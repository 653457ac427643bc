#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

// A wheel beside the keyboard, drawn from a strip of 64 positions; value 0 is fully down, 1
// fully up. Dragging by one frame height sweeps the whole range.
class WheelWidget : public graphics::IWidget {
public:
  WheelWidget(plug::IPlugBase* plug, const graphics::IBox& box, int paramIndex,
              const graphics::ISkinBitmap& strip);

  bool Paint(graphics::IGraphicsCore* core) override;

  // The frame trunc(height * value / frame height); frames 0 and 1 both show the first picture.
  int FrameFor(double value) const;

  int frameHeight;
  graphics::ISkinBitmap strip;

protected:
  // The value after a drag by dy, limited to 0..1.
  double Dragged(int dy) const;
};

}  // namespace zelk::editor
