#pragma once

#include <cstdint>

namespace zelk::graphics {

// Combine modes of the kit's drawing operations. The low byte selects how a source pixel meets
// the destination; the flags ask for bilinear sampling and for use of the source alpha.
// Arithmetic is in steps of 1/256: the weight is trunc(alpha * 256), scaled by
// (source alpha + 1) / 256 when the source alpha is used, and every channel is combined in
// 8-bit integers.
namespace kit {

constexpr int kModeCopy = 0;
constexpr int kModeAdd = 1;
constexpr int kModeDodge = 2;
constexpr int kModeMask = 0xFF;
constexpr int kFilterBilinear = 0x100;
constexpr int kUseSourceAlpha = 0x10000;

// trunc(alpha * 256) limited to 0..256.
int Alpha256(float alpha);

inline int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

inline uint32_t Pack(int a, int r, int g, int b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// The weight of one source pixel, 0..256.
inline int Weight(uint32_t src, int k256, bool useSourceAlpha) {
  return useSourceAlpha ? ((Channel(src, 24) + 1) * k256) / 256 : k256;
}

inline int MixChannel(int d, int s, int w) { return d + (s - d) * w / 256; }

inline int AddChannel(int d, int s, int w) {
  const int v = d + s * w / 256;
  return v > 255 ? 255 : v;
}

inline int DodgeChannel(int d, int s, int w) {
  int bright;
  if (s >= 255) {
    bright = d > 0 ? 255 : 0;
  } else {
    bright = d * 255 / (255 - s);
    if (bright > 255) bright = 255;
  }
  return d + (bright - d) * w / 256;
}

// One source pixel onto one destination pixel with weight w (from Weight).
inline uint32_t CombineWeighted(uint32_t dst, uint32_t src, int w, int op) {
  const int da = Channel(dst, 24), dr = Channel(dst, 16), dg = Channel(dst, 8),
            db = Channel(dst, 0);
  const int sa = Channel(src, 24), sr = Channel(src, 16), sg = Channel(src, 8),
            sb = Channel(src, 0);
  switch (op) {
    case kModeAdd:
      return Pack(AddChannel(da, sa, w), AddChannel(dr, sr, w), AddChannel(dg, sg, w),
                  AddChannel(db, sb, w));
    case kModeDodge:
      return Pack(MixChannel(da, sa, w), DodgeChannel(dr, sr, w), DodgeChannel(dg, sg, w),
                  DodgeChannel(db, sb, w));
    default:
      return Pack(MixChannel(da, sa, w), MixChannel(dr, sr, w), MixChannel(dg, sg, w),
                  MixChannel(db, sb, w));
  }
}

inline uint32_t Combine(uint32_t dst, uint32_t src, int k256, int mode) {
  return CombineWeighted(dst, src, Weight(src, k256, (mode & kUseSourceAlpha) != 0),
                         mode & kModeMask);
}

// The four channels of a pixel in the low bytes of four 16-bit lanes: blue and red in the low
// half, green and alpha in the high half (two masks and one shift).
inline uint64_t Spread(uint32_t p) {
  return static_cast<uint64_t>(p & 0x00FF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}

// Weighs two spread pixels, a by 256 - f and b by f, rounding each channel to the nearest.
// No lane overflows: 255 * 256 + 128 < 65536.
inline uint64_t MixLanes(uint64_t a, uint64_t b, int f) {
  constexpr uint64_t kHalf = 0x0080008000800080ull;
  constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
  return ((a * static_cast<uint64_t>(256 - f) + b * static_cast<uint64_t>(f) + kHalf) >> 8) & kLow;
}

// The pixel whose channels are the low bytes of the four lanes (the inverse of Spread).
inline uint32_t Gather(uint64_t v) {
  return static_cast<uint32_t>((v & 0x00FF00FFu) | ((v >> 24) & 0xFF00FF00u));
}

// Bilinear mix of four neighbours: fx is the weight of the right pair, fy of the lower pair,
// both in 1/256 steps; rows are mixed first, then the two results.
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int fx, int fy) {
  return Gather(
      MixLanes(MixLanes(Spread(p00), Spread(p10), fx), MixLanes(Spread(p01), Spread(p11), fx), fy));
}

// Combines n source pixels into n destination pixels (the mode's filter bit is ignored).
void CombineRow(uint32_t* dst, const uint32_t* src, int n, int k256, int mode);

}  // namespace kit

}  // namespace zelk::graphics
