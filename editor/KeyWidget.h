#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

class SynthEditor;

// One key of the on-screen keyboard: plays while held, louder nearer its bottom edge. Its
// picture shows the raised key; while the key is held nothing is drawn and the pressed key
// printed on the panel shows through. Value 1 is held, 0 up.
class KeyWidget : public graphics::IWidget {
public:
  KeyWidget(SynthEditor* editor, plug::IPlugBase* plug, const graphics::IBox& box, int key,
            const graphics::ISkinBitmap& image);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  // Sliding off the key releases it and presses the key under the pointer.
  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;
  void WheelAt(int x, int y, const graphics::IMouseState& mouse, int steps) override;
  bool Paint(graphics::IGraphicsCore* core) override;
  // Only the opaque part of the picture is hit: key pictures overlap.
  bool HitTest(int x, int y) override;

  // 0..126 from the pressed row: trunc((y - top) / height * 127).
  int VelocityAt(int y) const;

  SynthEditor* editor;
  int key;
  graphics::ISkinBitmap image;
};

}  // namespace zelk::editor
