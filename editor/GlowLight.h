#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

// A light that glows with engine state: its picture is added to the panel with the value as
// weight. It never takes the mouse.
class GlowLight : public graphics::IWidget {
public:
  GlowLight(plug::IPlugBase* plug, const graphics::IBox& box, const graphics::ISkinBitmap& image);

  bool Paint(graphics::IGraphicsCore* core) override;

  graphics::ISkinBitmap image;
};

}  // namespace zelk::editor
