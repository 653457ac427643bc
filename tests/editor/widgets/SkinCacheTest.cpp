/*
 * Checks that loaded, scaled and cropped bitmaps are shared between editors and dropped at the
 * right time. Pictures are registered as PNG data under a resource id, and the count of decodes
 * tells whether a load came from the store. Since the stores outlive a single test, an id used
 * twice would change the counts of another test.
 */
#include <gtest/gtest.h>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/TestEditor.h"
#include "tests/support/TestPng.h"

using zelk::graphics::IBox;
using zelk::graphics::ISkinBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

// The caches are process-wide: every test uses resource ids of its own.
void AddSolidResource(int id, int w, int h, uint32_t pixel) {
  TestEditor::AddResource(
      id, EncodeRgbaPng(w, h, std::vector<uint32_t>(static_cast<std::size_t>(w * h), pixel)));
}

class SkinCache : public ::testing::Test {
protected:
  GraphicsTestPlug plugA, plugB;
  // Each editor has its own plug, so a handle that both return must come from a shared store.
  TestEditor a{&plugA, 100, 100};
  TestEditor b{&plugB, 100, 100};
};

TEST_F(SkinCache, SameResourceGivesTheSameHandleInEveryEditor) {
  AddSolidResource(9001, 24, 48, 0xFF112233);
  const ISkinBitmap first = a.LoadSkinBitmap(9001, "img/strip.png", 2);
  // The different frame count, 136, neither changes the stored entry nor makes a second one.
  const ISkinBitmap again = b.LoadSkinBitmap(9001, "img/strip.png", 136);
  EXPECT_EQ(first.bitmap, again.bitmap);
  EXPECT_EQ(again.frames, 2);  // the first load's frame count stays
  EXPECT_EQ(again.width, 24);
  EXPECT_EQ(again.height, 48);
  EXPECT_EQ(TestEditor::Decodes(9001), 1);
}

TEST_F(SkinCache, ScaledCopiesAreSharedPerSizeAndKeepTheFrames) {
  AddSolidResource(9002, 40, 80, 0xFF808080);
  const ISkinBitmap full = a.LoadSkinBitmap(9002, "img/s.png", 4);
  const ISkinBitmap small = a.ScaleSkinBitmap(full, 30, 60);
  // The size is part of the key: 30 by 60 is found again from the other editor, while 20 by 40
  // makes a new copy.
  EXPECT_EQ(b.ScaleSkinBitmap(full, 30, 60).bitmap, small.bitmap);
  const ISkinBitmap other = b.ScaleSkinBitmap(full, 20, 40);
  EXPECT_NE(other.bitmap, small.bitmap);
  EXPECT_EQ(small.frames, 4);
  EXPECT_EQ(small.bitmap->Width(), 30);
  EXPECT_EQ(kit::GetPixel(small.bitmap, 15, 30), 0xFF808080u);
}

TEST_F(SkinCache, CropPartlyOutsideTheSourceIsTransparentThere) {
  AddSolidResource(9003, 10, 10, 0xFFABCDEF);
  const ISkinBitmap src = a.LoadSkinBitmap(9003, "img/c.png", 1);
  // The crop is 10 by 10, and its pixel x,y comes from source x+5,y-2. So 0,2 reads 5,0 and 4,9
  // reads 9,7, both inside, while 0,0 reads row -2 and 5,5 reads column 10, both outside.
  const ISkinBitmap crop = a.CropSkinBitmap(src, IBox{5, -2, 15, 8});
  EXPECT_EQ(crop.width, 10);
  EXPECT_EQ(crop.height, 10);
  EXPECT_EQ(kit::GetPixel(crop.bitmap, 0, 2), 0xFFABCDEFu);
  EXPECT_EQ(kit::GetPixel(crop.bitmap, 4, 9), 0xFFABCDEFu);
  EXPECT_EQ(kit::GetPixel(crop.bitmap, 0, 0), 0u);  // above the source
  EXPECT_EQ(kit::GetPixel(crop.bitmap, 5, 5), 0u);  // right of the source
  EXPECT_EQ(b.CropSkinBitmap(src, IBox{5, -2, 15, 8}).bitmap, crop.bitmap);
}

TEST_F(SkinCache, ReleasedBitmapIsDecodedAgainOnTheNextLoad) {
  AddSolidResource(9004, 8, 8, 0xFF00FF00);
  const ISkinBitmap first = a.LoadSkinBitmap(9004, "img/r.png", 1);
  // The result is not needed; the call puts a green scaled copy into the store for the check
  // further down.
  a.ScaleSkinBitmap(first, 4, 4);
  a.ReleaseSkinBitmap(first);
  // The same id now holds red, so any green pixel after this would come from a stale entry.
  AddSolidResource(9004, 8, 8, 0xFFFF0000);
  const ISkinBitmap second = b.LoadSkinBitmap(9004, "img/r.png", 1);
  EXPECT_EQ(TestEditor::Decodes(9004), 2);
  EXPECT_EQ(kit::GetPixel(second.bitmap, 3, 3), 0xFFFF0000u);
  // The old scaled copy belongs to the released bitmap, even if the new one lives at the
  // same address.
  const ISkinBitmap rescaled = b.ScaleSkinBitmap(second, 4, 4);
  EXPECT_EQ(kit::GetPixel(rescaled.bitmap, 1, 1), 0xFFFF0000u);
  // Releasing what the stores do not hold does nothing.
  a.ReleaseSkinBitmap(ISkinBitmap{});
}

TEST_F(SkinCache, BitmapRetainedTwiceSurvivesOneRelease) {
  AddSolidResource(9005, 2, 2, 0xFF0000FF);
  const ISkinBitmap bitmap = a.LoadSkinBitmap(9005, "img/t.png", 1);
  // Loading holds the bitmap once and this holds it a second time, so one release leaves it in the
  // store and the next load decodes nothing.
  a.RetainSkinBitmap(bitmap);
  a.ReleaseSkinBitmap(bitmap);
  EXPECT_EQ(b.LoadSkinBitmap(9005, "img/t.png", 1).bitmap, bitmap.bitmap);
  EXPECT_EQ(TestEditor::Decodes(9005), 1);
}

TEST(SkinCacheDeathTest, MissingResourceStopsNamingTheCheck) {
  GraphicsTestPlug plug;
  TestEditor editor(&plug, 10, 10);
  // The load runs in a child process, which must die with this name in its error output; the test
  // program itself goes on.
  EXPECT_DEATH(editor.LoadSkinBitmap(9099, "img/missing.png", 1), "imgResourceFound");
}

}  // namespace

}  // namespace zelk
