#pragma once

#include "editor/WheelWidget.h"

class SynthEditor;

// Bends the pitch while dragged and springs back to the centre when let go.
class PitchWheel : public WheelWidget {
public:
  PitchWheel(SynthEditor* editor, IPlugBase* plug, const IBox& box, const ISkinBitmap& strip);

  void ReleaseAt(int x, int y) override;
  void DragTo(int x, int y, int dx, int dy, const IMouseState& mouse) override;
  void DoubleClickAt(int x, int y, const IMouseState& mouse) override;

  SynthEditor* editor;

private:
  void Centre();
};
