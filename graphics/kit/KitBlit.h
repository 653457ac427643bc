#pragma once

namespace zelk::graphics {

class KitBitmap;

namespace kit {

// The w x h rectangle of src at (srcX, srcY) onto dest at (destX, destY), clipped to both
// bitmaps, combined by alpha and mode (KitBlend.h).
void Blit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int srcX, int srcY, int w,
          int h, float alpha, int mode);

// dest becomes an exact copy of src, size included.
void Copy(KitBitmap* dest, const KitBitmap* src);

}  // namespace kit

}  // namespace zelk::graphics
