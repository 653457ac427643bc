#pragma once

#include "editor/EditorScale.h"
#include "editor/IFrameWidget.h"

namespace zelk::editor {

// A slider whose cap jumps to the pointer and follows it while the button is held.
class JumpSlider : public IFrameWidget {
public:
  // Positions are full-size; at 75 % they are scaled here.
  JumpSlider(plug::IPlugBase* plug, int x, int y, int paramIndex,
             const graphics::ISkinBitmap& strip, bool fullSize, bool horizontal);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;

  int horizontal;
  // The margins make both ends of the travel reachable on the picture's edge.
  int margin = kTravelMargin;
};

}  // namespace zelk::editor
