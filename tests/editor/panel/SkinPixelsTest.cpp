#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "editor/LinkedSkin.h"
#include "editor/SkinImages.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"

using zelk::editor::kImgGlow;
using zelk::editor::SkinImages;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

// The skin the build prepared from the real pictures, looked at pixel by pixel in the 75 % views,
// where the scaling shows what the full-size pictures hide.
namespace {

int Luma(uint32_t pixel) {
  return (((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 + (pixel & 0xFF)) / 10;
}
int Alpha(uint32_t pixel) { return static_cast<int>(pixel >> 24); }

bool IsBlackKey(int key) {
  const int note = (36 + key) % 12;
  return note == 1 || note == 3 || note == 6 || note == 8 || note == 10;
}

const SkinImages& Skin() {
  const SkinImages* skin = zelk::editor::LinkedSkin();
  EXPECT_NE(skin, nullptr) << "the build links its prepared skin";
  static const SkinImages none{};
  return skin ? *skin : none;
}

// Along the edges of every 75 % white key, the half-covered pixels keep the key's own colour:
// none is darkened by its coverage, as a transparent black around the full-size key makes them
// (a grey seam along each black key).
TEST(SkinPixels, SmallWhiteKeysHaveNoDarkSeams) {
  const SkinImages& skin = Skin();
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    if (IsBlackKey(k)) continue;
    const ISkinBitmap& key = skin.smallKeys[k];
    ASSERT_NE(key.bitmap, nullptr);
    int seams = 0;
    for (int y = 1; y + 1 < key.height; ++y) {
      for (int x = 1; x + 1 < key.width; ++x) {
        const uint32_t pixel = kit::GetPixel(key.bitmap, x, y);
        // Half covered or less, but enough to show: the composing canvas itself is transparent
        // black beyond the keyboard, which the faintest pixels at its edge show.
        if (Alpha(pixel) < 32 || Alpha(pixel) > 128) continue;
        int sum = 0, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t n = kit::GetPixel(key.bitmap, x + dx, y + dy);
            if (Alpha(n) != 255) continue;
            sum += Luma(n);
            ++count;
          }
        }
        // Black around the picture would darken a half-covered pixel by its coverage.
        if (count > 0 && Luma(pixel) * 10 < sum / count * 7) ++seams;
      }
    }
    EXPECT_EQ(seams, 0) << "key " << k;
  }
}

// At 75 % the drive halo's picture, scaled apart from the panel, is drawn a fraction of a pixel
// off it: a printed line running across its edge would step there by a row.
TEST(SkinPixels, NoLineStepsAtTheDriveHalosEdgeAt75Percent) {
  const SkinImages& skin = Skin();
  const ISkinBitmap& panel = skin.panel.small;
  const ISkinBitmap& glow = skin.images[kImgGlow].small;
  ASSERT_NE(panel.bitmap, nullptr);
  ASSERT_NE(glow.bitmap, nullptr);
  KitMemoryBitmap view(panel.width, panel.height);
  kit::Blit(&view, panel.bitmap, 0, 0, 0, 0, panel.width, panel.height, 1.0f, kit::kModeCopy);
  // The drive knob's halo at 75 %, its darkest frame, as the editor draws it.
  constexpr int kLeft = 429, kTop = 126;
  const int width = glow.width, height = glow.height / glow.frames;
  kit::Blit(&view, glow.bitmap, kLeft, kTop, 0, 0, width, height, 1.0f, kit::kModeCopy);
  // Rows where a column is brighter than both rows beside it.
  auto lines = [&view](int x, int top, int bottom) {
    std::set<int> rows;
    for (int y = top; y < bottom; ++y) {
      const int l = Luma(kit::GetPixel(&view, x, y));
      if (l > Luma(kit::GetPixel(&view, x, y - 1)) + 12 &&
          l > Luma(kit::GetPixel(&view, x, y + 1)) + 12) {
        rows.insert(y);
      }
    }
    return rows;
  };
  // A line that runs on a row in one column and on the next row in the other steps.
  auto steps = [](const std::set<int>& a, const std::set<int>& b) {
    for (const int row : a) {
      if (!b.count(row) && (b.count(row - 1) || b.count(row + 1))) return true;
    }
    return false;
  };
  for (const auto& [inside, outside] :
       {std::pair{kLeft + width - 1, kLeft + width}, std::pair{kLeft, kLeft - 1}}) {
    const std::set<int> in = lines(inside, kTop + 1, kTop + height - 1);
    const std::set<int> out = lines(outside, kTop + 1, kTop + height - 1);
    EXPECT_FALSE(steps(in, out) || steps(out, in)) << "a line steps at column " << outside;
  }
}

}  // namespace

}  // namespace zelk
