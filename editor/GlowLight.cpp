/*
 * Adds one picture to what is already drawn, weighted by the current value, so 0 adds nothing and
 * 1 adds it in full.
 */
#include "editor/GlowLight.h"

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

GlowLight::GlowLight(IPlugBase* plug, const IBox& box, const ISkinBitmap& image)
    : IWidget(plug, box, -1, IBlend{IBlend::BlendAdditive, 1.0f}), image(image) {
  // The empty hit box leaves no point to press.
  hitBox = IBox{};
  noPrompt = true;
}

bool GlowLight::Paint(IGraphicsCore* core) {
  // Set again at each paint, since the constructor's 1.0 is only a starting weight.
  blend.weight = static_cast<float>(value);
  return core->BlitFrame(image, box, 1, &blend);
}

}  // namespace zelk::editor
