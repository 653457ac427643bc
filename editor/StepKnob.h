#pragma once

#include "editor/IKnobWidget.h"

namespace zelk::editor {

// A knob with a few fixed positions. Drags build up in an accumulator, so slow movement still
// reaches the next position; the value snaps down to the position at or below it.
class StepKnob : public IKnobWidget {
public:
  StepKnob(plug::IPlugBase* plug, int x, int y, int paramIndex, const graphics::ISkinBitmap& strip,
           int steps);

  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;

  int steps;
  double accumulator = 0.0;
  double lastWritten = 0.0;
};

}  // namespace zelk::editor
