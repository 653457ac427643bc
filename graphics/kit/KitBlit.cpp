/*
 * Transfers pixels between bitmaps row by row: Blit clips the rectangle and blends through
 * CombineRow, while Copy resizes the target and duplicates the raw pixels. Rows are found through
 * Row on both sides, so the two row spans may differ.
 */
#include "graphics/kit/KitBlit.h"

#include <cstring>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"

namespace zelk::graphics {

namespace kit {

void Blit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int srcX, int srcY, int w,
          int h, float alpha, int mode) {
  if (!dest || !src || !dest->Bits() || !src->Bits()) return;
  // Clip against the source, then the destination, moving both origins together.
  if (srcX < 0) {
    // With srcX -3, destX 5 and w 10, this gives srcX 0, destX 8 and w 7.
    w += srcX;
    destX -= srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    h += srcY;
    destY -= srcY;
    srcY = 0;
  }
  if (destX < 0) {
    w += destX;
    srcX -= destX;
    destX = 0;
  }
  if (destY < 0) {
    h += destY;
    srcY -= destY;
    destY = 0;
  }
  // Both origins are non-negative by now, so only the size shrinks; an origin beyond an edge makes
  // it zero or negative, which ends the call below.
  if (srcX + w > src->Width()) w = src->Width() - srcX;
  if (srcY + h > src->Height()) h = src->Height() - srcY;
  if (destX + w > dest->Width()) w = dest->Width() - destX;
  if (destY + h > dest->Height()) h = dest->Height() - destY;
  if (w <= 0 || h <= 0) return;
  const int k256 = Alpha256(alpha);
  for (int row = 0; row < h; ++row) {
    CombineRow(dest->Row(destY + row) + destX, src->Row(srcY + row) + srcX, w, k256, mode);
  }
}

void Copy(KitBitmap* dest, const KitBitmap* src) {
  if (!dest || !src) return;
  dest->Resize(src->Width(), src->Height());
  // Resize can be refused or fail, so the sizes are compared before any row is written.
  if (!dest->Bits() || !src->Bits() || dest->Width() != src->Width() ||
      dest->Height() != src->Height()) {
    return;
  }
  for (int y = 0; y < src->Height(); ++y) {
    std::memcpy(dest->Row(y), src->Row(y),
                static_cast<std::size_t>(src->Width()) * sizeof(uint32_t));
  }
}

}  // namespace kit

}  // namespace zelk::graphics
