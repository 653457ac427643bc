#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

class SynthEditor;

// Silences every voice and tells the host so; shows its pressed picture while held.
class PanicButton : public IWidget {
public:
  PanicButton(SynthEditor* editor, IPlugBase* plug, int x, int y, const ISkinBitmap& image);

  void PressAt(int x, int y, const IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  bool Paint(IGraphicsCore* core) override;

  SynthEditor* editor;
  ISkinBitmap image;
};
