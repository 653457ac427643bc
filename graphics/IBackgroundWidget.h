#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::graphics {

// The unbound picture SetBackground puts under every widget: one frame of a strip, chosen from
// the value like every frame-strip control.
class IBackgroundWidget : public IWidget {
public:
  IBackgroundWidget(plug::IPlugBase* plug, const ISkinBitmap& strip);

  bool Paint(IGraphicsCore* core) override;

private:
  ISkinBitmap mStrip;
};

}  // namespace zelk::graphics
