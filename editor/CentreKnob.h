#pragma once

#include "editor/IKnobWidget.h"

// A knob for bipolar parameters: the middle fifth of its drag travel holds the value at exactly
// 0.5, the centre position.
class CentreKnob : public IKnobWidget {
public:
  CentreKnob(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip);

  void DragTo(int x, int y, int dx, int dy, const IMouseState& mouse) override;

  // The value shown for an accumulated drag position.
  static double Detent(double accumulated);

  double accumulator = 0.0;
  double lastWritten = 0.0;
};
