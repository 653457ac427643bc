/*
 * Checks how the kit combines pixels and how it clips at bitmap edges. One table of blend cases
 * runs through Blit, FillRect and PutPixel, so the three must agree on the arithmetic. The
 * remaining tests cover weight rounding, rectangles that reach outside a bitmap, bitmaps without
 * storage, copying and masking.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitFill.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"

using zelk::graphics::KitBitmap;
using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

// One pixel blended onto another; colours are 0xAARRGGBB.
struct BlendCase {
  const char* what;
  int mode;
  float alpha;
  uint32_t src;
  uint32_t dst;
  // The channel moves from dst towards src by the weighted difference, and the truncation drops
  // the fraction of that step. In the half-weight copy, alpha goes from 255 towards 128: -127 *
  // 128 / 256 = -63.5 becomes -63, which gives 192 (0xC0) and not 191. With source alpha 0x80 the
  // weight is 256 * 129 / 256 = 129, so red rises from 0 to 255 * 129 / 256 = 128 (0x80).
  uint32_t expected;
};

// Names each case by what it shows, so the test names stay the same from build to build.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.what; }

// Expected values worked by hand from the 1/256 arithmetic: weight = trunc(alpha * 256),
// times (source alpha + 1) / 256 when source alpha is used; each channel truncated.
const BlendCase kBlendCases[] = {
    {"copy, full weight, copies all four channels", kit::kModeCopy, 1.0f, 0x80112233, 0xFF445566,
     0x80112233},
    {"copy, half weight, mixes all four channels", kit::kModeCopy, 0.5f, 0x80112233, 0xFF445566,
     0xC02B3C4D},
    {"copy, zero weight, leaves the destination", kit::kModeCopy, 0.0f, 0x80112233, 0xFF445566,
     0xFF445566},
    {"alpha, transparent source leaves the destination", kit::kModeCopy | kit::kUseSourceAlpha,
     1.0f, 0x00FFFFFF, 0xFF102030, 0xFF102030},
    {"alpha, opaque source replaces", kit::kModeCopy | kit::kUseSourceAlpha, 1.0f, 0xFF0A0B0C,
     0xFF102030, 0xFF0A0B0C},
    {"alpha, half-transparent source", kit::kModeCopy | kit::kUseSourceAlpha, 1.0f, 0x80FF0000,
     0xFF0000FF, 0xC080007F},
    {"alpha, weight 0.25 as for greyed widgets", kit::kModeCopy | kit::kUseSourceAlpha, 0.25f,
     0xFFFFFFFF, 0xFF000000, 0xFF3F3F3F},
    {"add, opaque source saturates", kit::kModeAdd | kit::kUseSourceAlpha, 1.0f, 0xFF40C010,
     0xFF808080, 0xFFC0FF90},
    {"add, transparent source leaves the destination", kit::kModeAdd | kit::kUseSourceAlpha, 1.0f,
     0x00FFFFFF, 0x10203040, 0x10203040},
    {"add, half weight", kit::kModeAdd | kit::kUseSourceAlpha, 0.5f, 0xFF404040, 0x00000000,
     0x7F202020},
    {"dodge brightens by the source", kit::kModeDodge | kit::kUseSourceAlpha, 1.0f, 0xFF800000,
     0xFF404040, 0xFF804040},
    {"dodge, white source on black stays black", kit::kModeDodge | kit::kUseSourceAlpha, 1.0f,
     0xFFFFFFFF, 0xFF000000, 0xFF000000},
};

class KitBlendModes : public ::testing::TestWithParam<BlendCase> {};

TEST_P(KitBlendModes, BlitCombinesOnePixel) {
  const BlendCase& c = GetParam();
  KitMemoryBitmap src(1, 1), dst(1, 1);
  src.Bits()[0] = c.src;
  dst.Bits()[0] = c.dst;
  kit::Blit(&dst, &src, 0, 0, 0, 0, 1, 1, c.alpha, c.mode);
  EXPECT_EQ(dst.Bits()[0], c.expected) << c.what;
}

TEST_P(KitBlendModes, FillAndPutPixelCombineTheSameWay) {
  const BlendCase& c = GetParam();
  KitMemoryBitmap dst(2, 1);
  dst.Bits()[0] = dst.Bits()[1] = c.dst;
  // The fill must stop before x = 1. If it reached the second pixel, PutPixel would blend there a
  // second time and cases such as the half-weight add would fail.
  kit::FillRect(&dst, 0, 0, 1, 1, c.src, c.alpha, c.mode);
  kit::PutPixel(&dst, 1, 0, c.src, c.alpha, c.mode);
  EXPECT_EQ(dst.Bits()[0], c.expected) << c.what;
  EXPECT_EQ(dst.Bits()[1], c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, KitBlendModes, ::testing::ValuesIn(kBlendCases));

TEST(KitBlend, WeightIsTruncatedToSteps) {
  EXPECT_EQ(kit::Alpha256(1.0f), 256);
  EXPECT_EQ(kit::Alpha256(0.999f), 255);
  EXPECT_EQ(kit::Alpha256(0.25f), 64);
  EXPECT_EQ(kit::Alpha256(-1.0f), 0);
  EXPECT_EQ(kit::Alpha256(3.0f), 256);
}

TEST(KitBlit, ClipsToBothBitmaps) {
  KitMemoryBitmap src(4, 4), dst(4, 4);
  // Numbering from 1 gives each source pixel its own value and keeps it different from the zeros
  // of a new destination.
  for (int i = 0; i < 16; ++i) src.Bits()[i] = 0xFF000000u | static_cast<uint32_t>(i + 1);
  // Source rectangle starting left of and above the source: only its inside part is copied,
  // shifted by the same amount on the destination.
  kit::Blit(&dst, &src, 1, 1, -1, -1, 4, 4, 1.0f, kit::kModeCopy);
  // Source (-1, -1) falls on destination (1, 1), so source (0, 0) lands on (2, 2) and the pixels
  // before it stay zero.
  EXPECT_EQ(dst.Row(0)[0], 0u);
  EXPECT_EQ(dst.Row(1)[1], 0u);
  EXPECT_EQ(dst.Row(2)[2], src.Row(0)[0]);
  EXPECT_EQ(dst.Row(3)[3], src.Row(1)[1]);
  // Destination beyond the bitmap: nothing written, nothing broken.
  kit::Blit(&dst, &src, 3, 3, 0, 0, 4, 4, 1.0f, kit::kModeCopy);
  // This pixel held source (1, 1) after the first blit, so the new value shows that the one pixel
  // inside was drawn.
  EXPECT_EQ(dst.Row(3)[3], src.Row(0)[0]);
}

TEST(KitBitmap, FailedOrEmptyStorageIsZeroByZeroAndDrawsNothing) {
  // One bad dimension makes both zero: the height of 4 is dropped because the width is negative.
  KitMemoryBitmap empty(0, 10), negative(-3, 4), dst(2, 2);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(negative.Height(), 0);
  EXPECT_EQ(negative.Bits(), nullptr);
  kit::Blit(&dst, &negative, 0, 0, 0, 0, 2, 2, 1.0f, kit::kModeCopy);
  kit::Blit(&negative, &dst, 0, 0, 0, 0, 2, 2, 1.0f, kit::kModeCopy);
  EXPECT_EQ(kit::GetPixel(&negative, 0, 0), 0u);
  // New storage starts at zero; the clipping test above relies on that for its untouched pixels.
  KitMemoryBitmap fresh(3, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fresh.Bits()[i], 0u);
}

TEST(KitBlit, CopyTakesSizeAndPixels) {
  KitMemoryBitmap src(3, 2), dst(7, 7);
  for (int i = 0; i < 6; ++i) src.Bits()[i] = 0x01020304u * static_cast<uint32_t>(i + 1);
  kit::Copy(&dst, &src);
  // The size is asserted first because the loop below indexes the pixels as 3 by 2.
  ASSERT_EQ(dst.Width(), 3);
  ASSERT_EQ(dst.Height(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst.Bits()[i], src.Bits()[i]);
}

TEST(KitFill, ClearRectMasksInsideTheBitmapOnly) {
  KitMemoryBitmap b(3, 3);
  for (int i = 0; i < 9; ++i) b.Bits()[i] = 0xFF123456;
  // The rectangle runs past the 3 by 3 bitmap. The mask keeps the colour bits and clears alpha:
  // 0xFF123456 becomes 0x00123456.
  kit::ClearRect(&b, 1, 1, 5, 5, 0x00FFFFFF, 0);
  EXPECT_EQ(b.Row(0)[0], 0xFF123456u);
  EXPECT_EQ(b.Row(1)[1], 0x00123456u);
  EXPECT_EQ(b.Row(2)[2], 0x00123456u);
}

}  // namespace

}  // namespace zelk
