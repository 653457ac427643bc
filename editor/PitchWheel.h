#pragma once

#include "editor/WheelWidget.h"

namespace zelk::editor {

class SynthEditor;

// Bends the pitch while dragged and springs back to the centre when let go.
class PitchWheel : public WheelWidget {
public:
  PitchWheel(SynthEditor* editor, plug::IPlugBase* plug, const graphics::IBox& box,
             const graphics::ISkinBitmap& strip);

  void ReleaseAt(int x, int y) override;
  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;
  void DoubleClickAt(int x, int y, const graphics::IMouseState& mouse) override;

  SynthEditor* editor;

private:
  void Centre();
};

}  // namespace zelk::editor
