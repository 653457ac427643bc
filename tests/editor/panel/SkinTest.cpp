/*
 * Checks the pictures the editor draws with: their sizes at both scales, how the 75 % keys are
 * cut, and which bitmaps instances share. The pictures come from SkinTestWindow as flat-coloured
 * bitmaps, so a key cut in the wrong place shows as a wrong colour. Sharing is tested by comparing
 * bitmap pointers, not pixels. Each EditorTestPlug composes 75 % keys of its own, while two calls
 * to one SharedSkin return the same ones.
 */
#include <gtest/gtest.h>

#include "editor/SharedSkin.h"
#include "editor/SkinImages.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "graphics/kit/KitScaledBlit.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::kImgBigKnob;
using zelk::editor::kImgGlow;
using zelk::editor::kImgNumbers;
using zelk::editor::kImgTinyKnob;
using zelk::editor::kImgViewButtons;
using zelk::editor::kImgWheel1;
using zelk::editor::kImgWheel2;
using zelk::editor::kSkinImageCount;
using zelk::editor::SkinImages;
using zelk::graphics::IBox;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitMemoryBitmap;

namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

struct Size {
  int width;
  int height;
  int frames;
};

// Compares the size twice, as recorded in the ISkinBitmap and as the bitmap itself reports it,
// because the two are kept separately and could differ. The ASSERT leaves only this helper: after
// a missing picture the calling test goes on with its next check.
void ExpectSize(const ISkinBitmap& bitmap, const Size& size, const char* what) {
  ASSERT_NE(bitmap.bitmap, nullptr) << what;
  EXPECT_EQ(bitmap.width, size.width) << what;
  EXPECT_EQ(bitmap.height, size.height) << what;
  EXPECT_EQ(bitmap.frames, size.frames) << what;
  EXPECT_EQ(bitmap.bitmap->Width(), size.width) << what;
  EXPECT_EQ(bitmap.bitmap->Height(), size.height) << what;
}

TEST(SkinImages, EveryPictureAtBothScales) {
  EditorTestPlug plug;
  const SkinImages& skin = plug.Side().Skin();
  ExpectSize(skin.Image(kImgTinyKnob, false), {12, 1620, 135}, "tiny knob 75 %");
  ExpectSize(skin.Image(kImgWheel1, false), {18, 4560, 64}, "wheel 1 75 %");
  // The full-size width of 23 gives 17.25, cut to 17. A frame is 95 pixels high at full size and
  // 71.25 here, so only the height of the whole strip is a whole number.
  ExpectSize(skin.Image(kImgWheel2, false), {17, 4560, 64}, "wheel 2 75 %");
  ExpectSize(skin.Image(kImgGlow, false), {99, 2070, 30}, "glow 75 %");
  ExpectSize(skin.Image(kImgNumbers, false), {3, 72, 12}, "numbers 75 %");
  ExpectSize(skin.Image(kImgBigKnob, true), {36, 4896, 136}, "big knob");
  // The view selector has no 75 % copy: the small views use the full-size picture.
  EXPECT_EQ(skin.Image(kImgViewButtons, false).bitmap, skin.Image(kImgViewButtons, true).bitmap);
  ExpectSize(skin.panel.small, {750, 393, 1}, "panel 75 %");
  ExpectSize(skin.panelTop.full, {1000, 348, 1}, "panel top");
  ExpectSize(skin.panelTop.small, {750, 261, 1}, "panel top 75 %");
  ExpectSize(skin.labelledPanelTop.small, {750, 261, 1}, "labelled panel top 75 %");
  ExpectSize(skin.fullKeys[0], {33, 159, 1}, "key 0");
  EXPECT_EQ(skin.fullKeyRects[0], (IBox{212, 357, 245, 516}));
  ExpectSize(skin.smallKeys[22], {18, 75, 1}, "key 22 75 %");
  EXPECT_EQ(skin.smallKeyRects[22], (IBox{397, 268, 415, 343}));
  // Three quarters of 41 is 30.75, yet the 75 % key is 18 wide: the small rectangles cannot be had
  // by scaling the full ones.
  EXPECT_EQ(skin.fullKeyRects[22].Width(), 41);
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    EXPECT_EQ(skin.smallKeys[k].width, skin.smallKeyRects[k].Width()) << "key " << k;
    EXPECT_EQ(skin.smallKeys[k].height, skin.smallKeyRects[k].Height()) << "key " << k;
  }
}

// Each 75 % key is cut where the resampled keyboard shows that key: its middle has the key's
// own colour.
TEST(SkinImages, SmallKeysAreCutFromTheResampledKeyboard) {
  EditorTestPlug plug;
  const SkinImages& skin = plug.Side().Skin();
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    const ISkinBitmap& key = skin.smallKeys[k];
    // The middle lies away from the edges, where filtering mixes in the surroundings, so the
    // colour must match exactly; a cut in the wrong place would show another key's red value.
    const uint32_t middle = kit::GetPixel(key.bitmap, key.width / 2, key.height / 2);
    EXPECT_EQ(middle, SkinTestWindow::KeyColour(k)) << "key " << k;
  }
}

// The 75 % key k holds exactly the pixels of the keyboard of keys 0..k resampled the way the
// 75 % panel is, at the key's 75 % rectangle.
TEST(SkinImages, SmallKeysMatchTheWholeResampledKeyboardPixelForPixel) {
  EditorTestPlug plug;
  const SkinImages& skin = plug.Side().Skin();
  KitMemoryBitmap full(1000, 524);
  KitMemoryBitmap small(750, 393);
  // The canvas gathers the keys in order and is not cleared in between, so at step k it holds keys
  // 0 to k. The blit must therefore run for every key, though only three are compared.
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    const IBox& at = skin.fullKeyRects[k];
    kit::Blit(&full, skin.fullKeys[k].bitmap, at.left, at.top, 0, 0, at.Width(), at.Height(), 1.0f,
              kit::kModeCopy);
    if (k != 0 && k != 22 && k != 52) continue;
    // The whole canvas is scaled from its origin in one go. A key scaled by itself would be
    // sampled at other fractions of a pixel and could differ along its edges.
    kit::ScaledBlit(&small, &full, 0, 0, 750, 393, 0.0f, 0.0f, 1000.0f, 524.0f, 1.0f,
                    kit::kModeCopy | kit::kFilterBilinear);
    const IBox& r = skin.smallKeyRects[k];
    int differing = 0;
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x) {
        if (kit::GetPixel(skin.smallKeys[k].bitmap, x, y) !=
            kit::GetPixel(&small, r.left + x, r.top + y)) {
          ++differing;
        }
      }
    }
    EXPECT_EQ(differing, 0) << "key " << k;
  }
}

TEST(SkinImages, ASecondInstanceSharesEveryCachedPictureButComposesItsOwnKeys) {
  EditorTestPlug first;
  EditorTestPlug second;
  const SkinImages& a = first.Side().Skin();
  const SkinImages& b = second.Side().Skin();
  for (int i = 0; i < kSkinImageCount; ++i) {
    EXPECT_EQ(a.images[i].full.bitmap, b.images[i].full.bitmap) << i;
    EXPECT_EQ(a.images[i].small.bitmap, b.images[i].small.bitmap) << i;
  }
  EXPECT_EQ(a.panel.small.bitmap, b.panel.small.bitmap);
  EXPECT_EQ(a.labelledPanelTop.small.bitmap, b.labelledPanelTop.small.bitmap);
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    EXPECT_EQ(a.fullKeys[k].bitmap, b.fullKeys[k].bitmap) << k;
    // Both plugs are still alive here, so different addresses mean separate bitmaps and not reused
    // memory.
    EXPECT_NE(a.smallKeys[k].bitmap, b.smallKeys[k].bitmap) << k;
  }
}

// Without a linked skin the first instance prepares it and every later one draws the very same
// pictures, its 75 % keys included, whichever editor asks.
TEST(SkinImages, TheSharedSkinIsPreparedOnceForEveryInstance) {
  EditorTestPlug first;
  EditorTestPlug second;
  // Declared after the plugs, so it is destroyed first, while their windows still exist.
  zelk::editor::SharedSkin store;
  SkinImages a = store.Get(first.Window());
  SkinImages b = store.Get(second.Window());
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    // Two null bitmaps would pass the comparison below.
    ASSERT_NE(a.Slot(s).bitmap, nullptr) << s;
    EXPECT_EQ(a.Slot(s).bitmap, b.Slot(s).bitmap) << s;
  }
  for (int k = 0; k < SkinImages::kKeys; ++k) EXPECT_EQ(a.smallKeyRects[k], b.smallKeyRects[k]);
}

}  // namespace

}  // namespace zelk
