#pragma once

#include "editor/EditorScale.h"
#include "editor/IFrameWidget.h"

namespace zelk::editor {

// The column of voice-mode buttons: a press picks the button under the pointer; the top button
// stands for value 1, the bottom one for 0.
class ModeColumn : public IFrameWidget {
public:
  ModeColumn(plug::IPlugBase* plug, int x, int y, int paramIndex,
             const graphics::ISkinBitmap& strip);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  // A double click is a second press, not a reset.
  void DoubleClickAt(int x, int y, const graphics::IMouseState& mouse) override;
  bool Paint(graphics::IGraphicsCore* core) override;

  // Frame 1 lights the top button (value 1), the last frame the bottom one (value 0).
  static int FrameFor(int frames, double value);

  // Pressing inside these margins at either end picks the end button.
  int margin = kTravelMargin;
};

}  // namespace zelk::editor
