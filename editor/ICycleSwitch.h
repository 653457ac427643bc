#pragma once

#include "editor/IFrameWidget.h"

namespace zelk::editor {

// A click-through switch: every press shows the next picture, after the last one the first.
class ICycleSwitch : public IFrameWidget {
public:
  // Positions are full-size; at 75 % they are scaled here. A hit height other than 0 centres
  // a click zone of that height on the picture.
  ICycleSwitch(plug::IPlugBase* plug, int x, int y, int paramIndex,
               const graphics::ISkinBitmap& strip, bool fullSize, int hitHeight = 0);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
};

}  // namespace zelk::editor
