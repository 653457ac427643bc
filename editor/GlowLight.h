#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

// A light that glows with engine state: its picture is added to the panel with the value as
// weight. It never takes the mouse.
class GlowLight : public IWidget {
public:
  GlowLight(IPlugBase* plug, const IBox& box, const ISkinBitmap& image);

  bool Paint(IGraphicsCore* core) override;

  ISkinBitmap image;
};
