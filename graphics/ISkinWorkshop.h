#pragma once

#include "graphics/IBox.h"
#include "graphics/ISkinBitmap.h"

namespace zelk::graphics {

// What preparing a skin asks of the store that holds its bitmaps: a resource picture loaded as
// a strip of frames, a picture scaled or cropped, and a picture composed elsewhere kept alive.
// The store owns every bitmap it hands out.
class ISkinWorkshop {
public:
  virtual ~ISkinWorkshop() = default;
  virtual ISkinBitmap LoadSkinBitmap(int resourceId, const char* name, int frames) = 0;
  virtual ISkinBitmap ScaleSkinBitmap(const ISkinBitmap& source, int width, int height) = 0;
  virtual ISkinBitmap CropSkinBitmap(const ISkinBitmap& source, const IBox& box) = 0;
  virtual void RetainSkinBitmap(const ISkinBitmap& bitmap) = 0;
};

}  // namespace zelk::graphics
