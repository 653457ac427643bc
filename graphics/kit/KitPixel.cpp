/*
 * Blends or reads one pixel after checking its coordinates against the bitmap.
 */
#include "graphics/kit/KitPixel.h"

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"

namespace zelk::graphics {

namespace kit {

void PutPixel(KitBitmap* bitmap, int x, int y, uint32_t colour, float alpha, int mode) {
  if (!bitmap || !bitmap->Bits() || x < 0 || y < 0 || x >= bitmap->Width() ||
      y >= bitmap->Height()) {
    return;
  }
  uint32_t& p = bitmap->Row(y)[x];
  // A small alpha can truncate to nothing: 0.002 * 256 is 0.512, so the weight is 0 and the pixel
  // stays as it was.
  const int weight = Weight(colour, Alpha256(alpha), (mode & kUseSourceAlpha) != 0);
  if (weight > 0) p = CombineWeighted(p, colour, weight, mode & kModeMask);
}

uint32_t GetPixel(const KitBitmap* bitmap, int x, int y) {
  if (!bitmap || !bitmap->Bits() || x < 0 || y < 0 || x >= bitmap->Width() ||
      y >= bitmap->Height()) {
    // Transparent black also packs to 0, so the result does not tell the two cases apart.
    return 0;
  }
  return bitmap->Row(y)[x];
}

}  // namespace kit

}  // namespace zelk::graphics
