/*
 * Draws lines, circles, arcs and single pixels on small blank bitmaps, then reads back chosen
 * pixels or counts the ones that changed. The checks cover end points, edge clipping, shared
 * coverage in anti-aliased lines, and where arc angles start.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "graphics/kit/KitShapes.h"

using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

constexpr uint32_t kInk = 0xFFFFFFFF;

// Counts pixels that are not zero, so it is only meaningful on a bitmap that began blank.
int CountInk(const KitMemoryBitmap& b) {
  int n = 0;
  for (int i = 0; i < b.Width() * b.Height(); ++i) n += b.Bits()[i] != 0;
  return n;
}

TEST(KitShapes, LineIncludesBothEndsAndStaysInside) {
  KitMemoryBitmap b(10, 10);
  kit::Line(&b, 1, 2, 8, 5, kInk, 1.0f, kit::kModeCopy, false);
  EXPECT_EQ(kit::GetPixel(&b, 1, 2), kInk);
  EXPECT_EQ(kit::GetPixel(&b, 8, 5), kInk);
  EXPECT_EQ(CountInk(b), 8);  // one pixel per column
  // Reaching far outside the bitmap draws only the inside part.
  KitMemoryBitmap c(4, 4);
  // Row 1 is hit exactly, so even with anti-aliasing no ink may spill into a neighbouring row: 4
  // columns give 4 pixels.
  kit::Line(&c, -100, 1, 100, 1, kInk, 1.0f, kit::kModeCopy, true);
  EXPECT_EQ(CountInk(c), 4);
}

TEST(KitShapes, AntiAliasedLineSharesInkBetweenTwoPixels) {
  KitMemoryBitmap b(5, 3);
  kit::Line(&b, 0, 0, 4, 2, kInk, 1.0f, kit::kModeCopy, true);
  // Halfway along, the ideal line passes between rows 0 and 1 at x = 1 (y = 0.5).
  const uint32_t upper = kit::GetPixel(&b, 1, 0), lower = kit::GetPixel(&b, 1, 1);
  // Half coverage is about 0x80; the limits leave room for rounding. Alpha can be tested because
  // copy mode blends it like the colours.
  EXPECT_GT(upper >> 24, 0x60u);
  EXPECT_LT(upper >> 24, 0xA0u);
  EXPECT_GT(lower >> 24, 0x60u);
  EXPECT_LT(lower >> 24, 0xA0u);
  EXPECT_EQ(kit::GetPixel(&b, 0, 0), kInk);
  EXPECT_EQ(kit::GetPixel(&b, 4, 2), kInk);
}

TEST(KitShapes, CircleAndArcFollowTheRadius) {
  KitMemoryBitmap b(21, 21);
  kit::Circle(&b, 10, 10, 6, kInk, 1.0f, kit::kModeCopy, false);
  EXPECT_EQ(kit::GetPixel(&b, 10, 4), kInk);
  EXPECT_EQ(kit::GetPixel(&b, 16, 10), kInk);
  // Only the outline is drawn, so the centre stays blank.
  EXPECT_EQ(kit::GetPixel(&b, 10, 10), 0u);
  EXPECT_EQ(kit::GetPixel(&b, 10, 2), 0u);
  // A quarter arc from twelve to three o'clock.
  KitMemoryBitmap a(21, 21);
  // Angle 0 points up and angles grow clockwise.
  kit::Arc(&a, 10, 10, 6, 0.0f, static_cast<float>(std::numbers::pi / 2), kInk, 1.0f,
           kit::kModeCopy, false);
  EXPECT_EQ(kit::GetPixel(&a, 10, 4), kInk);
  EXPECT_EQ(kit::GetPixel(&a, 16, 10), kInk);
  EXPECT_EQ(kit::GetPixel(&a, 4, 10), 0u);
  EXPECT_EQ(kit::GetPixel(&a, 10, 16), 0u);
}

TEST(KitPixel, OutsideTheBitmapNothingIsDrawnAndZeroIsRead) {
  KitMemoryBitmap b(2, 2);
  kit::PutPixel(&b, -1, 0, kInk, 1.0f, kit::kModeCopy);
  // On a 2 by 2 bitmap, (2, 1) would be index 4, just past the last pixel.
  kit::PutPixel(&b, 2, 1, kInk, 1.0f, kit::kModeCopy);
  EXPECT_EQ(CountInk(b), 0);
  b.Bits()[3] = 0x12345678;
  EXPECT_EQ(kit::GetPixel(&b, 1, 1), 0x12345678u);
  EXPECT_EQ(kit::GetPixel(&b, 1, 2), 0u);
}

}  // namespace

}  // namespace zelk
