#pragma once

#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitSurfaceBitmap.h"

namespace zelk::graphics {

// The editor surface on X11: plain memory. The window copies from it into its own image (shared
// memory where the server offers it) when it presents, so no native context is needed.
class X11SurfaceBitmap : public KitSurfaceBitmap {
public:
  X11SurfaceBitmap(int width, int height);

  uint32_t* Bits() const override { return mPixels.Bits(); }
  int Width() const override { return mPixels.Width(); }
  int Height() const override { return mPixels.Height(); }
  int RowSpan() const override { return mPixels.RowSpan(); }
  bool Resize(int width, int height) override { return mPixels.Resize(width, height); }
  void* NativeContext() const override { return nullptr; }

private:
  KitMemoryBitmap mPixels;
};

}  // namespace zelk::graphics
