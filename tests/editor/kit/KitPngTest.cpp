/*
 * Encodes small PNG images in memory and checks what LoadPng makes of them. Cases() pairs each
 * image with the pixels it must decode to, across colour types, bit depths and transparency, and
 * the first test compares them pixel by pixel. The second test damages a good file in several ways
 * and expects a null result each time.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <vector>

#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "graphics/kit/KitPng.h"
#include "tests/support/TestPng.h"

using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

struct PngCase {
  const char* what;
  TestPng png;
  std::vector<uint32_t> expected;  // 0xAARRGGBB, row by row
};

std::vector<PngCase> Cases() {
  std::vector<PngCase> cases;
  {
    TestPng p;
    p.width = 3;
    p.colourType = PNG_COLOR_TYPE_PALETTE;
    p.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    p.paletteAlpha = {255, 128};  // the third entry has no alpha: opaque
    // Row bytes are palette indices here, not colours.
    p.rows = {0, 1, 2};
    cases.push_back({"palette with tRNS", p, {0xFFFF0000, 0x8000FF00, 0xFF0000FF}});
  }
  {
    TestPng p;
    p.width = 2;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.rows = {0x10, 0xF0};
    cases.push_back({"8-bit grey", p, {0xFF101010, 0xFFF0F0F0}});
  }
  {
    TestPng p;
    p.width = 4;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.bitDepth = 2;
    // Four 2-bit samples, 0, 1, 2 and 3, share this byte from the high bits down. Each is
    // multiplied by 85 to span 0 to 255, so 1 becomes 0x55.
    p.rows = {0b00011011};
    cases.push_back(
        {"2-bit grey expanded to 8 bits", p, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}});
  }
  {
    TestPng p;
    p.width = 2;
    p.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    // Pairs of grey and alpha. The first pixel is fully transparent yet keeps its grey 0x40,
    // because colours are not multiplied by alpha.
    p.rows = {0x40, 0x00, 0xC0, 0xFF};
    cases.push_back({"grey with alpha", p, {0x00404040, 0xFFC0C0C0}});
  }
  {
    TestPng p;
    p.width = 2;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.transparentKey = {0x20};
    // Only the exact key value turns transparent; 0x21, one step away, stays opaque.
    p.rows = {0x20, 0x21};
    cases.push_back({"grey with a transparent key", p, {0x00202020, 0xFF212121}});
  }
  {
    TestPng p;
    p.width = 2;
    p.height = 2;
    p.colourType = PNG_COLOR_TYPE_RGB;
    p.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cases.push_back(
        {"8-bit RGB gets alpha 255", p, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}});
  }
  {
    TestPng p;
    p.width = 1;
    p.colourType = PNG_COLOR_TYPE_RGB;
    p.bitDepth = 16;
    // Samples are stored high byte first: 0x1234, 0xABCD and 0xFF00 come out as 0x12, 0xAB and
    // 0xFF.
    p.rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00};
    cases.push_back({"16-bit RGB reduced to 8 bits", p, {0xFF12ABFF}});
  }
  {
    TestPng p;
    p.width = 1;
    p.colourType = PNG_COLOR_TYPE_RGBA;
    p.bitDepth = 16;
    p.rows = {0x11, 0x00, 0x22, 0x00, 0x33, 0x00, 0x80, 0x00};
    cases.push_back({"16-bit RGBA", p, {0x80112233}});
  }
  {
    TestPng p;
    p.width = 2;
    p.colourType = PNG_COLOR_TYPE_RGB;
    p.transparentKey = {1, 2, 3};
    // The pixels differ only in blue, so all three channels must match the key before alpha
    // becomes 0.
    p.rows = {1, 2, 3, 1, 2, 4};
    cases.push_back({"RGB with a transparent key", p, {0x00010203, 0xFF010204}});
  }
  {
    TestPng p;
    p.width = 2;
    p.height = 2;
    p.colourType = PNG_COLOR_TYPE_RGBA;
    // The file stores alpha last, while the expected value carries it in the top byte: 1, 2, 3, 4
    // becomes 0x04010203.
    p.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    cases.push_back({"RGBA keeps alpha", p, {0x04010203, 0x08050607, 0x0C090A0B, 0x100D0E0F}});
  }
  return cases;
}

TEST(KitPng, DecodesEveryColourTypeToStraightArgb) {
  for (const PngCase& c : Cases()) {
    const std::vector<uint8_t> file = c.png.Encode();
    // The caller owns the returned bitmap.
    std::unique_ptr<KitMemoryBitmap> bitmap(kit::LoadPng(file.data(), file.size()));
    ASSERT_NE(bitmap, nullptr) << c.what;
    ASSERT_EQ(bitmap->Width(), c.png.width) << c.what;
    ASSERT_EQ(bitmap->Height(), c.png.height) << c.what;
    for (int i = 0; i < c.png.width * c.png.height; ++i) {
      EXPECT_EQ(kit::GetPixel(bitmap.get(), i % c.png.width, i / c.png.width),
                c.expected[static_cast<std::size_t>(i)])
          << c.what << ", pixel " << i;
    }
  }
}

TEST(KitPng, RefusesWhatIsNotAWholePng) {
  TestPng p;
  p.width = 8;
  p.height = 8;
  p.rows.assign(8 * 8 * 3, 0x7F);
  const std::vector<uint8_t> good = p.Encode();
  std::vector<uint8_t> badSignature = good;
  // Byte 1 is the letter P of the PNG signature.
  badSignature[1] = 'Q';
  const std::vector<uint8_t> truncated(good.begin(),
                                       good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> corrupt = good;
  // The signature and header chunk fill the first 33 bytes and the end chunk the last 12, so both
  // stay intact and the damage falls on the data between them.
  for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;

  EXPECT_EQ(kit::LoadPng(nullptr, 100), nullptr);
  // The signature alone takes 8 bytes.
  EXPECT_EQ(kit::LoadPng(good.data(), 7), nullptr);
  EXPECT_EQ(kit::LoadPng(badSignature.data(), badSignature.size()), nullptr);
  EXPECT_EQ(kit::LoadPng(truncated.data(), truncated.size()), nullptr);
  EXPECT_EQ(kit::LoadPng(corrupt.data(), corrupt.size()), nullptr);
  // The undamaged bytes must still load, which ties the refusals above to the damage.
  std::unique_ptr<KitMemoryBitmap> ok(kit::LoadPng(good.data(), good.size()));
  EXPECT_NE(ok, nullptr);
}

}  // namespace

}  // namespace zelk
