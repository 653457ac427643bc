#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

class SynthEditor;

// The whole panel picture, under every other widget. A small spot on it switches between the
// plain panel and the one with handwritten labels.
class PanelSwitch : public graphics::IWidget {
public:
  PanelSwitch(SynthEditor* editor, plug::IPlugBase* plug, const graphics::IBox& hitBox,
              const graphics::ISkinBitmap& plain, const graphics::ISkinBitmap& labelled,
              bool showLabelled);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  bool Paint(graphics::IGraphicsCore* core) override;

  SynthEditor* editor;
  graphics::ISkinBitmap plain;
  graphics::ISkinBitmap labelled;
  bool showingLabelled;
};

}  // namespace zelk::editor
