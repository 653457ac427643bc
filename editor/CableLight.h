#pragma once

#include "editor/IFrameWidget.h"

namespace zelk::editor {

// The red cable along the panel's top edge, shown while the effect section runs in stereo.
class CableLight : public IFrameWidget {
public:
  CableLight(plug::IPlugBase* plug, int x, int y, int paramIndex,
             const graphics::ISkinBitmap& image);

  bool Paint(graphics::IGraphicsCore* core) override;
};

}  // namespace zelk::editor
