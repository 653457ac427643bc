#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

class SynthEditor;

// Silences every voice and tells the host so; shows its pressed picture while held.
class PanicButton : public graphics::IWidget {
public:
  PanicButton(SynthEditor* editor, plug::IPlugBase* plug, int x, int y,
              const graphics::ISkinBitmap& image);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  bool Paint(graphics::IGraphicsCore* core) override;

  SynthEditor* editor;
  graphics::ISkinBitmap image;
};

}  // namespace zelk::editor
