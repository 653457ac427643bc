#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "graphics/kit/KitRotatedBlit.h"
#include "graphics/kit/KitScaledBlit.h"
#include "tests/support/SamePixels.h"

using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

constexpr int kBilinearCopy = kit::kModeCopy | kit::kFilterBilinear;

void FillNoise(KitMemoryBitmap& b, uint32_t seed) {
  for (int i = 0; i < b.Width() * b.Height(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    b.Bits()[i] = seed;
  }
}

// The 75 % skin relies on this: the same scaled blit with the same geometry always gives the
// same pixels, and a destination pixel does not depend on how the call was clipped.
TEST(KitScaledBlit, SameGeometryGivesSamePixels) {
  KitMemoryBitmap src(1000, 524);
  FillNoise(src, 7);
  KitMemoryBitmap first(750, 393), second(750, 393);
  kit::ScaledBlit(&first, &src, 0, 0, 750, 393, 0, 0, 1000, 524, 1.0f, kBilinearCopy);
  kit::ScaledBlit(&second, &src, 0, 0, 750, 393, 0, 0, 1000, 524, 1.0f, kBilinearCopy);
  EXPECT_TRUE(SamePixels(first, second));

  // The same geometry into a smaller bitmap: the pixels that fit are the same ones.
  KitMemoryBitmap part(300, 200);
  kit::ScaledBlit(&part, &src, -100, -50, 750, 393, 0, 0, 1000, 524, 1.0f, kBilinearCopy);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) ASSERT_EQ(part.Row(y)[x], first.Row(y + 50)[x + 100]);
  }
}

TEST(KitScaledBlit, UniformImageStaysUniformInAllFourChannels) {
  KitMemoryBitmap src(10, 10), dst(7, 7);
  for (int i = 0; i < 100; ++i) src.Bits()[i] = 0x80C06020;
  kit::ScaledBlit(&dst, &src, 0, 0, 7, 7, 0, 0, 10, 10, 1.0f, kBilinearCopy);
  for (int i = 0; i < 49; ++i) ASSERT_EQ(dst.Bits()[i], 0x80C06020u);
}

TEST(KitScaledBlit, HalvingAveragesNeighbours) {
  KitMemoryBitmap src(2, 2), dst(1, 1);
  src.Bits()[0] = 0xFF000000;
  src.Bits()[1] = 0xFFFF0000;
  src.Bits()[2] = 0xFF000000;
  src.Bits()[3] = 0xFFFF0000;
  kit::ScaledBlit(&dst, &src, 0, 0, 1, 1, 0, 0, 2, 2, 1.0f, kBilinearCopy);
  EXPECT_EQ(dst.Bits()[0], 0xFF800000u);
  // Without the filter bit the nearest pixel is taken.
  kit::ScaledBlit(&dst, &src, 0, 0, 1, 1, 0, 0, 2, 2, 1.0f, kit::kModeCopy);
  EXPECT_EQ(dst.Bits()[0], 0xFFFF0000u);
}

uint64_t Digest(const KitMemoryBitmap& b) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (int i = 0; i < b.Width() * b.Height(); ++i) h = (h ^ b.Bits()[i]) * 1099511628211ull;
  return h;
}

struct ScaleCase {
  const char* what;
  int srcW, srcH;    // noise source
  int destW, destH;  // destination bitmap, noise beneath
  int x, y, w, h;    // destination rectangle
  float sx, sy, sw, sh;
  float alpha;
  int mode;
  uint64_t digest;
};

// Every 75 % skin picture comes out of the scaled blit: these pixels were recorded from the
// plain per-pixel resampler and may not move by one bit when its loops are reworked.
TEST(KitScaledBlit, KnownGeometriesKeepTheirPixels) {
  constexpr int kSourceAlpha = kit::kUseSourceAlpha;
  const ScaleCase cases[] = {
      {"panel to 75 %", 1000, 524, 750, 393, 0, 0, 750, 393, 0, 0, 1000, 524, 1.0f, kBilinearCopy,
       0x1746eeb109a24c14ull},
      {"75 % key cut", 1000, 524, 27, 120, -397, -268, 750, 393, 0, 0, 1000, 524, 1.0f,
       kBilinearCopy, 0xeafdfe8926e36500ull},
      {"strip to 75 %", 24, 3264, 18, 2448, 0, 0, 18, 2448, 0, 0, 24, 3264, 1.0f, kBilinearCopy,
       0x9191c91d50364ee5ull},
      {"odd sizes to 75 %", 23, 95, 17, 71, 0, 0, 17, 71, 0, 0, 23, 95, 1.0f, kBilinearCopy,
       0x09faf5ddd04ae08eull},
      {"enlarged, edges held", 7, 5, 16, 11, 0, 0, 16, 11, 0, 0, 7, 5, 1.0f, kBilinearCopy,
       0x8e9b540a3ceb1f79ull},
      {"fractional source, blended", 40, 30, 24, 18, 3, 2, 20, 15, 2.5f, 1.25f, 13.5f, 9.75f, 0.6f,
       kBilinearCopy | kSourceAlpha, 0xcca9fcde3f03af53ull},
      {"added", 40, 30, 24, 18, -5, 4, 33, 20, 0, 0, 40, 30, 0.8f,
       kit::kModeAdd | kit::kFilterBilinear | kSourceAlpha, 0x7587549d7be51b7full},
      {"nearest", 30, 20, 24, 18, 2, -3, 20, 30, 1, 2, 27, 16, 1.0f, kit::kModeCopy,
       0x7d601d32f946f9adull},
  };
  for (const ScaleCase& c : cases) {
    KitMemoryBitmap src(c.srcW, c.srcH), dest(c.destW, c.destH);
    FillNoise(src, 11);
    FillNoise(dest, 5);
    kit::ScaledBlit(&dest, &src, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, c.alpha, c.mode);
    EXPECT_EQ(Digest(dest), c.digest) << c.what << std::hex << " 0x" << Digest(dest);
  }
}

TEST(KitRotatedBlit, ZeroAngleIsAPlainCopy) {
  KitMemoryBitmap src(9, 7), dst(9, 7);
  FillNoise(src, 3);
  kit::RotatedBlit(&dst, &src, 0, 0, 9, 7, 0, 0, 9, 7, 0.0, true, 1.0f, kBilinearCopy, 0, 0);
  EXPECT_TRUE(SamePixels(src, dst));
}

TEST(KitRotatedBlit, QuarterTurnIsClockwise) {
  KitMemoryBitmap src(5, 5), dst(5, 5);
  src.Row(0)[2] = 0xFFFFFFFF;  // top middle
  kit::RotatedBlit(&dst, &src, 0, 0, 5, 5, 0, 0, 5, 5, std::numbers::pi / 2, true, 1.0f,
                   kit::kModeCopy, 0, 0);
  EXPECT_EQ(kit::GetPixel(&dst, 4, 2), 0xFFFFFFFFu);  // right middle
  EXPECT_EQ(kit::GetPixel(&dst, 2, 0), 0u);
}

TEST(KitRotatedBlit, ClipToSourceKeepsNeighbouringFramesOut) {
  // Two frames stacked; drawing frame 1 turned must not pull in frame 2.
  KitMemoryBitmap strip(4, 8), dst(4, 4);
  for (int y = 4; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) strip.Row(y)[x] = 0xFFFF0000;
  }
  kit::RotatedBlit(&dst, &strip, 0, 0, 4, 4, 0, 0, 4, 4, 0.3, true, 1.0f,
                   kit::kModeCopy | kit::kUseSourceAlpha | kit::kFilterBilinear, 0, 0);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(dst.Bits()[i], 0u);
  kit::RotatedBlit(&dst, &strip, 0, 0, 4, 4, 0, 0, 4, 4, 0.3, false, 1.0f,
                   kit::kModeCopy | kit::kUseSourceAlpha | kit::kFilterBilinear, 0, 0);
  bool reached = false;
  for (int i = 0; i < 16; ++i) reached = reached || dst.Bits()[i] != 0u;
  EXPECT_TRUE(reached);
}

}  // namespace

}  // namespace zelk
