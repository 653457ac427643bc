#pragma once

#include "editor/WheelWidget.h"

namespace zelk::editor {

// The modulation wheel, bound to its parameter; it stays where it is left.
class ModWheel : public WheelWidget {
public:
  ModWheel(plug::IPlugBase* plug, const graphics::IBox& box, int paramIndex,
           const graphics::ISkinBitmap& strip);

  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;
};

}  // namespace zelk::editor
