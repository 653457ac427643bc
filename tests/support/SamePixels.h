#pragma once

#include "graphics/kit/KitBitmap.h"

namespace zelk {

// Whether two bitmaps are the same size with the same pixels (whatever their row spans).
inline bool SamePixels(const graphics::KitBitmap& a, const graphics::KitBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Row(y)[x] != b.Row(y)[x]) return false;
    }
  }
  return true;
}

}  // namespace zelk
