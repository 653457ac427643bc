#pragma once

#include "editor/IKnobWidget.h"

namespace zelk::editor {

// A knob for bipolar parameters: the middle fifth of its drag travel holds the value at exactly
// 0.5, the centre position.
class CentreKnob : public IKnobWidget {
public:
  CentreKnob(plug::IPlugBase* plug, int x, int y, int paramIndex,
             const graphics::ISkinBitmap& strip);

  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;

  // The value shown for an accumulated drag position.
  static double Detent(double accumulated);

  double accumulator = 0.0;
  double lastWritten = 0.0;
};

}  // namespace zelk::editor
