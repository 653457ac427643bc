#pragma once

namespace zelk::graphics {

class KitBitmap;
class KitMemoryBitmap;

namespace kit {

// The source rectangle (srcX, srcY, srcW, srcH) of src stretched onto the destination
// rectangle (destX, destY, destW, destH) of dest. With kFilterBilinear in mode each destination
// pixel centre is mapped into the source and the four nearest source pixels are weighted in
// 1/256 steps; otherwise the nearest source pixel is taken. A destination pixel's result
// depends only on the geometry, never on clipping, so the same call always gives the same
// pixels.
void ScaledBlit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int destW, int destH,
                float srcX, float srcY, float srcW, float srcH, float alpha, int mode);

// A new bitmap (the caller owns it) of width x height holding the srcW x srcH source resampled
// bilinearly and copied: how every scaled skin picture is made.
KitMemoryBitmap* ScaledCopy(const KitBitmap* src, int srcW, int srcH, int width, int height);

}  // namespace kit

}  // namespace zelk::graphics
