#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

class SynthEditor;

// The whole panel picture, under every other widget. A small spot on it switches between the
// plain panel and the one with handwritten labels.
class PanelSwitch : public IWidget {
public:
  PanelSwitch(SynthEditor* editor, IPlugBase* plug, const IBox& hitBox, const ISkinBitmap& plain,
              const ISkinBitmap& labelled, bool showLabelled);

  void PressAt(int x, int y, const IMouseState& mouse) override;
  bool Paint(IGraphicsCore* core) override;

  SynthEditor* editor;
  ISkinBitmap plain;
  ISkinBitmap labelled;
  bool showingLabelled;
};
