#include "graphics/kit/KitScaledBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitMemoryBitmap.h"

namespace zelk::graphics {

namespace kit {

namespace {

// Where one destination column (or row) samples the source.
struct Tap {
  int i0;
  int i1;
  int frac;  // weight of i1, 0..255
};

Tap MakeTap(double pos, bool bilinear, int lo, int hi) {
  Tap t{};
  if (bilinear) {
    const double base = std::floor(pos);
    t.i0 = static_cast<int>(base);
    t.i1 = t.i0 + 1;
    t.frac = static_cast<int>((pos - base) * 256.0);
  } else {
    t.i0 = t.i1 = static_cast<int>(std::floor(pos));
  }
  if (t.i0 < lo) t.i0 = lo;
  if (t.i0 > hi) t.i0 = hi;
  if (t.i1 < lo) t.i1 = lo;
  if (t.i1 > hi) t.i1 = hi;
  if (t.i0 == t.i1) t.frac = 0;
  return t;
}

// One source row mixed across the destination columns (the first, horizontal step of
// Bilinear), kept spread so that the rows above and below a destination row mix in one step.
struct MixedRow {
  int source = -1;
  std::vector<uint64_t> lanes;
};

void MixRow(MixedRow& row, const uint32_t* pixels, int source, const std::vector<Tap>& columns) {
  row.source = source;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Tap& t = columns[i];
    row.lanes[i] = MixLanes(Spread(pixels[t.i0]), Spread(pixels[t.i1]), t.frac);
  }
}

}  // namespace

void ScaledBlit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int destW, int destH,
                float srcX, float srcY, float srcW, float srcH, float alpha, int mode) {
  if (!dest || !src || !dest->Bits() || !src->Bits()) return;
  if (destW <= 0 || destH <= 0 || !(srcW > 0.0f) || !(srcH > 0.0f)) return;
  const int loX = std::max(0, static_cast<int>(std::floor(srcX)));
  const int loY = std::max(0, static_cast<int>(std::floor(srcY)));
  const int hiX = std::min(src->Width(), static_cast<int>(std::ceil(srcX + srcW))) - 1;
  const int hiY = std::min(src->Height(), static_cast<int>(std::ceil(srcY + srcH))) - 1;
  if (hiX < loX || hiY < loY) return;
  const int x0 = std::max(destX, 0);
  const int x1 = std::min(destX + destW, dest->Width());
  const int y0 = std::max(destY, 0);
  const int y1 = std::min(destY + destH, dest->Height());
  if (x0 >= x1 || y0 >= y1) return;

  const bool bilinear = (mode & kFilterBilinear) != 0;
  // Bilinear samples at pixel centres; nearest takes the pixel the centre falls in.
  const double shift = bilinear ? 0.5 : 0.0;
  const double stepX = static_cast<double>(srcW) / destW;
  const double stepY = static_cast<double>(srcH) / destH;
  std::vector<Tap> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const double pos = srcX + (x - destX + 0.5) * stepX - shift;
    columns[static_cast<std::size_t>(x - x0)] = MakeTap(pos, bilinear, loX, hiX);
  }
  const std::size_t n = columns.size();
  std::vector<uint32_t> row(n);
  const int k256 = Alpha256(alpha);
  if (!bilinear) {
    for (int y = y0; y < y1; ++y) {
      const Tap ty = MakeTap(srcY + (y - destY + 0.5) * stepY - shift, false, loY, hiY);
      const uint32_t* r0 = src->Row(ty.i0);
      for (std::size_t i = 0; i < n; ++i) row[i] = r0[columns[i].i0];
      CombineRow(dest->Row(y) + x0, row.data(), x1 - x0, k256, mode);
    }
    return;
  }
  // Consecutive destination rows mostly share a source row: each source row is mixed across
  // once and kept while the next destination row still needs it.
  MixedRow upper{-1, std::vector<uint64_t>(n)}, lower{-1, std::vector<uint64_t>(n)};
  for (int y = y0; y < y1; ++y) {
    const Tap ty = MakeTap(srcY + (y - destY + 0.5) * stepY - shift, true, loY, hiY);
    if (upper.source != ty.i0 && lower.source == ty.i0) std::swap(upper, lower);
    if (upper.source != ty.i0) MixRow(upper, src->Row(ty.i0), ty.i0, columns);
    if (lower.source != ty.i1) MixRow(lower, src->Row(ty.i1), ty.i1, columns);
    for (std::size_t i = 0; i < n; ++i) {
      row[i] = Gather(MixLanes(upper.lanes[i], lower.lanes[i], ty.frac));
    }
    CombineRow(dest->Row(y) + x0, row.data(), x1 - x0, k256, mode);
  }
}

KitMemoryBitmap* ScaledCopy(const KitBitmap* src, int srcW, int srcH, int width, int height) {
  auto* bitmap = new KitMemoryBitmap(width, height);
  ScaledBlit(bitmap, src, 0, 0, width, height, 0.0f, 0.0f, static_cast<float>(srcW),
             static_cast<float>(srcH), 1.0f, kModeCopy | kFilterBilinear);
  return bitmap;
}

}  // namespace kit

}  // namespace zelk::graphics
