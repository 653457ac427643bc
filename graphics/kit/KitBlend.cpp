#include "graphics/kit/KitBlend.h"

#include <cstring>

namespace zelk::graphics {

namespace kit {

int Alpha256(float alpha) {
  if (!(alpha > 0.0f)) return 0;
  if (alpha >= 1.0f) return 256;
  return static_cast<int>(alpha * 256.0f);
}

template <int Op, bool UseSourceAlpha>
static void CombineRowWith(uint32_t* dst, const uint32_t* src, int n, int k256) {
  for (int i = 0; i < n; ++i) {
    const int w = Weight(src[i], k256, UseSourceAlpha);
    // A weight of 1/256 moves no channel (every step is truncated toward zero), and a copy at
    // full weight is the source itself: both skip the arithmetic, not change its result.
    if (w <= 1) continue;
    if (Op == kModeCopy && w == 256) {
      dst[i] = src[i];
      continue;
    }
    dst[i] = CombineWeighted(dst[i], src[i], w, Op);
  }
}

void CombineRow(uint32_t* dst, const uint32_t* src, int n, int k256, int mode) {
  if (n <= 0 || k256 == 0) return;
  const bool useSourceAlpha = (mode & kUseSourceAlpha) != 0;
  switch (mode & kModeMask) {
    case kModeAdd:
      if (useSourceAlpha) {
        CombineRowWith<kModeAdd, true>(dst, src, n, k256);
      } else {
        CombineRowWith<kModeAdd, false>(dst, src, n, k256);
      }
      return;
    case kModeDodge:
      if (useSourceAlpha) {
        CombineRowWith<kModeDodge, true>(dst, src, n, k256);
      } else {
        CombineRowWith<kModeDodge, false>(dst, src, n, k256);
      }
      return;
    default:
      if (useSourceAlpha) {
        CombineRowWith<kModeCopy, true>(dst, src, n, k256);
      } else if (k256 == 256) {
        std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t));
      } else {
        CombineRowWith<kModeCopy, false>(dst, src, n, k256);
      }
      return;
  }
}

}  // namespace kit

}  // namespace zelk::graphics
