/*
 * Changes a rectangle of pixels in place, either through bit masks or by blending in one colour.
 * Both functions first clip to a Span and then walk its rows.
 */
#include "graphics/kit/KitFill.h"

#include <algorithm>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"

namespace zelk::graphics {

namespace kit {

namespace {

// Half-open: x1 and y1 lie just past the last column and row.
struct Span {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// With x -4 and w 10 on a bitmap 100 wide, x0 is 0 and x1 is 6. A rectangle wholly outside yields
// an empty span, over which the loops do not run.
Span ClipToBitmap(const KitBitmap* bitmap, int x, int y, int w, int h) {
  return Span{std::max(x, 0), std::max(y, 0), std::min(x + w, bitmap->Width()),
              std::min(y + h, bitmap->Height())};
}

}  // namespace

void ClearRect(KitBitmap* bitmap, int x, int y, int w, int h, uint32_t andMask, uint32_t orBits) {
  if (!bitmap || !bitmap->Bits()) return;
  const Span s = ClipToBitmap(bitmap, x, y, w, h);
  for (int row = s.y0; row < s.y1; ++row) {
    uint32_t* p = bitmap->Row(row);
    for (int col = s.x0; col < s.x1; ++col) p[col] = (p[col] & andMask) | orBits;
  }
}

void FillRect(KitBitmap* bitmap, int x, int y, int w, int h, uint32_t colour, float alpha,
              int mode) {
  if (!bitmap || !bitmap->Bits()) return;
  const Span s = ClipToBitmap(bitmap, x, y, w, h);
  if (s.Empty()) return;
  const int k256 = Alpha256(alpha);
  // One colour has one weight, so it is computed before the loops: alpha 0.5 gives 128, and a used
  // source alpha of 127 reduces that to 128 * 128 / 256 = 64.
  const int weight = Weight(colour, k256, (mode & kUseSourceAlpha) != 0);
  if (weight == 0) return;
  const int op = mode & kModeMask;
  for (int row = s.y0; row < s.y1; ++row) {
    uint32_t* p = bitmap->Row(row);
    for (int col = s.x0; col < s.x1; ++col) p[col] = CombineWeighted(p[col], colour, weight, op);
  }
}

}  // namespace kit

}  // namespace zelk::graphics
