#pragma once

#include "editor/WheelWidget.h"

// The modulation wheel, bound to its parameter; it stays where it is left.
class ModWheel : public WheelWidget {
public:
  ModWheel(IPlugBase* plug, const IBox& box, int paramIndex, const ISkinBitmap& strip);

  void DragTo(int x, int y, int dx, int dy, const IMouseState& mouse) override;
};
