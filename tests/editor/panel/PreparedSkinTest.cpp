// The skin the build prepared and linked in, against the preparation at run time, and the
// packing that carries it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "editor/LinkedSkin.h"
#include "editor/PrepareSkinImages.h"
#include "editor/PreparedSkin.h"
#include "editor/PreparedSkinBlock.h"
#include "editor/SkinImages.h"
#include "graphics/IGraphicsWindow.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixelView.h"
#include "synth/SynthPlug.h"
#include "tests/support/SamePixels.h"

using zelk::editor::kSkinImageCount;
using zelk::editor::LinkedSkin;
using zelk::editor::PreparedSkin;
using zelk::editor::PrepareSkinImages;
using zelk::editor::SkinImages;
using zelk::graphics::IGraphicsWindow;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitBitmap;
using zelk::graphics::KitMemoryBitmap;
using zelk::graphics::KitPixelView;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

// Every picture, 75 % copy, cut panel and composed key the build linked in must be the very
// pixels the editor's caches make from the resources at run time.
TEST(PreparedSkin, LinkedSkinIsThePreparationAtRunTime) {
  if (zelk::editor::PreparedSkinBlock().empty()) GTEST_SKIP() << "no skin linked in";
  const SkinImages* linked = LinkedSkin();
  ASSERT_NE(linked, nullptr);
  SynthPlug plug(nullptr);
  IGraphicsWindow window(&plug, zelk::synth::kEditorWidth, zelk::synth::kEditorHeight, 30);
  SkinImages runTime;
  PrepareSkinImages(window, runTime);
  SkinImages copy = *linked;
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const ISkinBitmap& want = runTime.Slot(s);
    const ISkinBitmap& got = copy.Slot(s);
    ASSERT_NE(got.bitmap, nullptr) << s;
    EXPECT_EQ(got.width, want.width) << s;
    EXPECT_EQ(got.height, want.height) << s;
    EXPECT_EQ(got.frames, want.frames) << s;
    EXPECT_TRUE(SamePixels(*got.bitmap, *want.bitmap)) << "slot " << s;
  }
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    EXPECT_EQ(linked->fullKeyRects[k], runTime.fullKeyRects[k]) << k;
    EXPECT_EQ(linked->smallKeyRects[k], runTime.smallKeyRects[k]) << k;
  }
  for (const ISkinBitmap& key : runTime.smallKeys) window.ReleaseSkinBitmap(key);
}

// Instances made on several threads at once unpack the linked skin once and all get it.
TEST(PreparedSkin, FirstUseFromManyThreadsUnpacksOnce) {
  if (zelk::editor::PreparedSkinBlock().empty()) GTEST_SKIP() << "no skin linked in";
  const SkinImages* seen[4] = {};
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = LinkedSkin(); });
  for (std::thread& t : threads) t.join();
  ASSERT_NE(seen[0], nullptr);
  for (const SkinImages* skin : seen) EXPECT_EQ(skin, seen[0]);
  EXPECT_EQ(seen[0]->panel.full.bitmap, LinkedSkin()->panel.full.bitmap);
}

// Instances draw the linked pictures themselves: no copies per instance, 75 % keys included.
TEST(PreparedSkin, EveryInstanceDrawsTheSameLinkedPictures) {
  if (zelk::editor::PreparedSkinBlock().empty()) GTEST_SKIP() << "no skin linked in";
  SynthPlug first(nullptr), second(nullptr);
  SkinImages a = first.EditorSide().Skin(), b = second.EditorSide().Skin();
  SkinImages linked = *LinkedSkin();
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    EXPECT_EQ(a.Slot(s).bitmap, linked.Slot(s).bitmap) << s;
    EXPECT_EQ(b.Slot(s).bitmap, linked.Slot(s).bitmap) << s;
  }
}

// A small skin: two pictures and a crop of the first, which must come back as a view into the
// first's pixels; every other slot stays empty.
class PackedSkin : public ::testing::Test {
protected:
  void SetUp() override {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) panel.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(y * 16 + x);
    }
    key.Row(0)[0] = 0x80112233u;
    key.Row(0)[1] = 0x7F445566u;
    crop = std::make_unique<KitPixelView>(panel.Row(1) + 1, 2, 2, panel.RowSpan());
    skin.panel.full = ISkinBitmap{&panel, 4, 3, 1};
    skin.panelTop.full = ISkinBitmap{crop.get(), 2, 2, 1};
    skin.fullKeys[5] = ISkinBitmap{&key, 2, 1, 1};
    skin.smallKeys[5] = skin.fullKeys[5];
    words = PreparedSkin::Pack(skin);
  }

  KitMemoryBitmap panel{4, 3};
  KitMemoryBitmap key{2, 1};
  std::unique_ptr<KitPixelView> crop;
  SkinImages skin;
  std::vector<uint32_t> words;
};

TEST_F(PackedSkin, UnpacksToTheSamePicturesWithTheCropSharingItsPanel) {
  SkinImages out;
  const auto views = PreparedSkin::Unpack(words.data(), words.size(), out);
  ASSERT_EQ(views.size(), 3u);
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const ISkinBitmap& want = skin.Slot(s);
    const ISkinBitmap& got = out.Slot(s);
    ASSERT_EQ(got.bitmap == nullptr, want.bitmap == nullptr) << s;
    if (!want.bitmap) continue;
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_TRUE(SamePixels(*got.bitmap, *want.bitmap)) << s;
  }
  EXPECT_EQ(out.fullKeys[5].bitmap, out.smallKeys[5].bitmap);
  const KitBitmap* top = out.panelTop.full.bitmap;
  EXPECT_EQ(top->Bits(), out.panel.full.bitmap->Row(1) + 1);
  EXPECT_EQ(top->RowSpan(), 4);
}

TEST_F(PackedSkin, MalformedBlocksUnpackToNothingAndLeaveTheSkinAlone) {
  // Word offsets: 0 magic, 3 picture count, 4.. the slots (picture, width, height, frames).
  const std::size_t panelSlot = 2 * kSkinImageCount * 4 + 4;
  const std::size_t firstPicture = 4 + 4 * SkinImages::kSlotCount;
  struct Case {
    const char* name;
    std::size_t word;
    uint32_t value;
    std::size_t keep;  // words kept of the block, 0 for all
  };
  const Case cases[] = {
      {"wrong magic", 0, 0x12345678u, 0},
      {"wrong slot count", 2, 3u, 0},
      {"too many pictures", 3, 1000000u, 0},
      {"picture out of range", panelSlot, 7u, 0},
      {"slot larger than its picture", panelSlot + 1, 5u, 0},
      {"no frames", panelSlot + 3, 0u, 0},
      {"pixels beyond the block", firstPicture + 3, 0xFFFFFF00u, 0},
      {"row span below the width", firstPicture + 2, 1u, 0},
      {"truncated", 0, PreparedSkin::kMagic, 10},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> bad = words;
    bad[c.word] = c.value;
    if (c.keep) bad.resize(c.keep);
    SkinImages out;
    out.panel.full = ISkinBitmap{&panel, 4, 3, 1};
    EXPECT_TRUE(PreparedSkin::Unpack(bad.data(), bad.size(), out).empty()) << c.name;
    EXPECT_EQ(out.panel.full.bitmap, &panel) << c.name;
  }
}

}  // namespace

}  // namespace zelk
