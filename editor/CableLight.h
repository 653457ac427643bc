#pragma once

#include "editor/IFrameWidget.h"

// The red cable along the panel's top edge, shown while the effect section runs in stereo.
class CableLight : public IFrameWidget {
public:
  CableLight(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& image);

  bool Paint(IGraphicsCore* core) override;
};
