/*
 * Draws frame 1 of its strip only when the value is exactly 1.0; at other values it paints nothing
 * and leaves the background as it was.
 */
#include "editor/CableLight.h"

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

CableLight::CableLight(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& image)
    : IFrameWidget(plug, x, y, paramIndex, image, IBlend::BlendReplace) {}

bool CableLight::Paint(IGraphicsCore* core) {
  if (value == 1.0) core->BlitFrame(strip, box, 1, &blend);
  return true;
}

}  // namespace zelk::editor
