/*
 * Draws a scaled and turned source rectangle by working backwards: each destination pixel of the
 * clipped box is mapped to a source position, and the colour sampled there is combined into it.
 * Going from destination to source leaves no gaps between drawn pixels. Nothing outside the box is
 * written, so corners that turn out of it are cut off.
 */
#include "graphics/kit/KitRotatedBlit.h"

#include <algorithm>
#include <cmath>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"

namespace zelk::graphics {

namespace kit {

namespace {

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void RotatedBlit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int destW, int destH,
                 float srcX, float srcY, float srcW, float srcH, double angle, bool clipToSource,
                 float alpha, int mode, float centreOffsetX, float centreOffsetY) {
  if (!dest || !src || !dest->Bits() || !src->Bits()) return;
  // The negated comparisons also reject NaN sizes.
  if (destW <= 0 || destH <= 0 || !(srcW > 0.0f) || !(srcH > 0.0f)) return;
  const int k256 = Alpha256(alpha);
  if (k256 == 0) return;

  // The area samples may come from.
  double loX = 0.0, loY = 0.0, hiX = src->Width(), hiY = src->Height();
  if (clipToSource) {
    loX = std::max(loX, static_cast<double>(srcX));
    loY = std::max(loY, static_cast<double>(srcY));
    hiX = std::min(hiX, static_cast<double>(srcX) + srcW);
    hiY = std::min(hiY, static_cast<double>(srcY) + srcH);
  }
  if (hiX <= loX || hiY <= loY) return;
  // Whole-pixel limits for the bilinear neighbours: an area from 2.5 to 6.25 allows pixels 2 to 6.
  const int pixLoX = static_cast<int>(std::floor(loX)),
            pixHiX = static_cast<int>(std::ceil(hiX)) - 1;
  const int pixLoY = static_cast<int>(std::floor(loY)),
            pixHiY = static_cast<int>(std::ceil(hiY)) - 1;

  // Source pixels per destination pixel: 64 drawn into 32 gives 2.
  const double scaleX = static_cast<double>(srcW) / destW;
  const double scaleY = static_cast<double>(srcH) / destH;
  const double centreDX = destX + destW * 0.5 + centreOffsetX;
  const double centreDY = destY + destH * 0.5 + centreOffsetY;
  // The offset is in destination pixels, so it is scaled to mark the same pivot in the source.
  const double centreSX = srcX + srcW * 0.5 + centreOffsetX * scaleX;
  const double centreSY = srcY + srcH * 0.5 + centreOffsetY * scaleY;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const bool bilinear = (mode & kFilterBilinear) != 0;

  // Only the loops are clipped; the centres come from the full box, so a partly hidden picture
  // does not shift.
  const int x0 = std::max(destX, 0), x1 = std::min(destX + destW, dest->Width());
  const int y0 = std::max(destY, 0), y1 = std::min(destY + destH, dest->Height());
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = dest->Row(y);
    const double ry = y + 0.5 - centreDY;
    for (int x = x0; x < x1; ++x) {
      const double rx = x + 0.5 - centreDX;
      // Inverse rotation takes the destination pixel centre back into the source.
      const double u = centreSX + (c * rx + s * ry) * scaleX;
      const double v = centreSY + (-s * rx + c * ry) * scaleY;
      // Positions outside the area leave the destination untouched. The half-open test also keeps
      // the truncated indices of the nearest branch within the bitmap.
      if (u < loX || u >= hiX || v < loY || v >= hiY) continue;
      uint32_t pixel;
      if (bilinear) {
        // Pixel centres lie at half positions: u 10.75 becomes 10.25, so pixel 10 weighs 192/256
        // and pixel 11 weighs 64/256.
        const double fu = std::floor(u - 0.5), fv = std::floor(v - 0.5);
        const int ix = static_cast<int>(fu), iy = static_cast<int>(fv);
        const int fx = static_cast<int>((u - 0.5 - fu) * 256.0);
        const int fy = static_cast<int>((v - 0.5 - fv) * 256.0);
        // At the edges a missing neighbour is replaced by the border pixel: with pixLoX 0, u 0.2
        // gives ix -1, and both columns become 0.
        const int ax = Clamp(ix, pixLoX, pixHiX), bx = Clamp(ix + 1, pixLoX, pixHiX);
        const uint32_t* r0 = src->Row(Clamp(iy, pixLoY, pixHiY));
        const uint32_t* r1 = src->Row(Clamp(iy + 1, pixLoY, pixHiY));
        pixel = Bilinear(r0[ax], r0[bx], r1[ax], r1[bx], fx, fy);
      } else {
        pixel = src->Row(static_cast<int>(v))[static_cast<int>(u)];
      }
      out[x] = Combine(out[x], pixel, k256, mode);
    }
  }
}

}  // namespace kit

}  // namespace zelk::graphics
