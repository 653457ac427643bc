#pragma once

#include <cstdint>

#include "graphics/kit/KitBitmap.h"

namespace zelk::graphics {

// A bitmap over pixels that belong to someone else and are only read: prepared skin pictures
// linked into the library, and crops of them (a row span wider than the width). Cannot be
// resized.
class KitPixelView : public KitBitmap {
public:
  KitPixelView(const uint32_t* bits, int width, int height, int rowSpan)
      : mBits(bits), mWidth(width), mHeight(height), mRowSpan(rowSpan) {}

  uint32_t* Bits() const override { return const_cast<uint32_t*>(mBits); }
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int RowSpan() const override { return mRowSpan; }
  bool Resize(int, int) override { return false; }

private:
  const uint32_t* mBits;
  int mWidth;
  int mHeight;
  int mRowSpan;
};

}  // namespace zelk::graphics
