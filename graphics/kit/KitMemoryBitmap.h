#pragma once

#include "graphics/kit/KitBitmap.h"

namespace zelk::graphics {

// A bitmap in plain heap memory, row span equal to the width. New storage starts transparent
// black; when it cannot be obtained (or the size is not positive) the bitmap is 0 x 0.
class KitMemoryBitmap : public KitBitmap {
public:
  KitMemoryBitmap(int width = 0, int height = 0);
  ~KitMemoryBitmap() override;

  uint32_t* Bits() const override { return mBits; }
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int RowSpan() const override { return mWidth; }
  bool Resize(int width, int height) override;

private:
  uint32_t* mBits = nullptr;
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace zelk::graphics
