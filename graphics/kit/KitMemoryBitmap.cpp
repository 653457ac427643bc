/*
 * Keeps pixels in a single zeroed heap block, which Resize replaces and the destructor frees.
 */
#include "graphics/kit/KitMemoryBitmap.h"

#include <cstdlib>
#include <limits>

namespace zelk::graphics {

KitMemoryBitmap::KitMemoryBitmap(int width, int height) { Resize(width, height); }

KitMemoryBitmap::~KitMemoryBitmap() { std::free(mBits); }

bool KitMemoryBitmap::Resize(int width, int height) {
  // An unchanged size keeps the block and its pixels.
  if (width == mWidth && height == mHeight) return mBits != nullptr || width == 0;
  std::free(mBits);
  mBits = nullptr;
  // Reset before anything can fail, so that a failed Resize leaves no size without storage.
  mWidth = mHeight = 0;
  if (width <= 0 || height <= 0) return width == 0 && height == 0;
  // Widened before multiplying, so the product is not computed in int.
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(uint32_t)) return false;
  mBits = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
  if (!mBits) return false;
  mWidth = width;
  mHeight = height;
  return true;
}

}  // namespace zelk::graphics
