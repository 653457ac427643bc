/*
 * Checks the embedded skin images against the tables below, which repeat the ids, files, frame
 * counts, sizes and key positions the editor relies on. Most cases take an id, decode its PNG to
 * RGBA and then compare sizes, single pixels or whole rectangles, either with a table or with
 * another image. Frames are stacked from top to bottom in one picture, so frame f starts at row f
 * times the frame height. The cases share constants but no state, and can run in any order.
 */
#include "resources/EmbeddedResources.h"
#include "resources/ResourceList.h"
#include "tools/skin/PanelLayout.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zelk {

namespace {

// A skin image decoded to straight RGBA.
struct Picture {
  int width = 0;
  int height = 0;
  // Four bytes a pixel in the order red, green, blue, alpha, rows from the top with no padding, so
  // pixel (x, y) starts at (y * width + x) * 4.
  std::vector<std::uint8_t> rgba;

  // Does no range check, so callers test the picture's size first or stay within its width and
  // height.
  int Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
  // Copies a w by h rectangle into one tightly packed buffer, so that equal areas of two pictures
  // compare equal with == even if the pictures differ in width or the areas in position.
  std::vector<std::uint8_t> Rows(int left, int top, int w, int h) const {
    std::vector<std::uint8_t> out;
    for (int y = top; y < top + h; ++y) {
      const auto* row = &rgba[(static_cast<std::size_t>(y) * width + left) * 4];
      out.insert(out.end(), row, row + w * 4);
    }
    return out;
  }
};

// Returns an empty picture, with width and height 0, when the id is unknown or the PNG can't be
// read, so a failed decode shows up in the callers' size checks.
Picture Decode(int id) {
  Picture picture;
  const EmbeddedResource* resource = FindEmbeddedResource(id);
  if (!resource) return picture;
  png_image image{};
  // libpng refuses an image whose version field is not set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, resource->data, resource->size)) return picture;
  // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it, and it
  // makes libpng convert every PNG to four 8-bit channels.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  // The size is filled in only after the pixels are read, so a picture never claims pixels it
  // lacks.
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba = std::move(pixels);
  return picture;
}

// Right and bottom are exclusive: the width is right - left, so key 0 at {212, 357, 245, 516} is
// 33 by 159 pixels.
struct Rect {
  int left, top, right, bottom;
};

// The height covers all frames: img/clutter.png has 7 frames of 124 rows, which makes 868.
struct ExpectedImage {
  int id;
  const char* file;
  int frames;
  int width;
  int height;
  int frameHeight;
};

// The editor's image table: what it loads, with which frame count, at which size.
const ExpectedImage kImages[] = {
    {101, "img/bg.png", 1, 1000, 524, 524},
    {182, "img/bg-eng.png", 1, 1000, 524, 524},
    {158, "img/clutter.png", 7, 184, 868, 124},
    {159, "img/knob-cap-stack.png", 136, 24, 3264, 24},
    {160, "img/tiny-knob-stack.png", 135, 16, 2160, 16},
    {161, "img/big-knob-stack.png", 136, 36, 4896, 36},
    {162, "img/slider.png", 1, 21, 24, 24},
    {163, "img/wheel1.png", 64, 24, 6080, 95},
    {164, "img/wheel2.png", 64, 23, 6080, 95},
    {165, "img/voice-buttons-stack.png", 8, 28, 896, 112},
    {167, "img/f-env-slider.png", 50, 16, 3000, 60},
    {168, "img/finetune-slider.png", 47, 68, 752, 16},
    {169, "img/shape-slider.png", 2, 20, 72, 36},
    {170, "img/semitone-slider.png", 25, 20, 1500, 60},
    {178, "img/filter-slider.png", 3, 20, 120, 40},
    {175, "img/trig-slider.png", 2, 20, 68, 34},
    {166, "img/sync-knob.png", 10, 44, 360, 36},
    {177, "img/a-env-slider.png", 50, 20, 3000, 60},
    {185, "img/filt-mod-slider.png", 41, 20, 1640, 40},
    {179, "img/stereo-cable.png", 1, 172, 16, 16},
    {180, "img/reset-switch.png", 1, 52, 20, 20},
    {181, "img/view-buttons.png", 4, 40, 112, 28},
    {183, "img/toggle.png", 2, 32, 24, 12},
    {184, "img/numbers-stack.png", 12, 4, 96, 8},
    {186, "img/numbers-stack-small.png", 12, 3, 72, 6},
    {176, "img/glow.png", 30, 132, 2760, 92},
    {155, "img/glow_r.png", 1, 30, 31, 31},
    {156, "img/glow_g.png", 1, 30, 31, 31},
    {157, "img/glow_y.png", 1, 30, 31, 31},
};

// Where each key image sits on the full-size panel (key k is resource 102 + k).
const Rect kKeyRects[53] = {
    {212, 357, 245, 516},  // 0
    {226, 357, 265, 457},  // 1
    {232, 357, 271, 516},  // 2
    {255, 357, 279, 457},  // 3
    {258, 357, 308, 517},  // 4
    {284, 356, 319, 517},  // 5
    {298, 356, 338, 457},  // 6
    {305, 357, 344, 517},  // 7
    {327, 356, 368, 457},  // 8
    {331, 357, 372, 517},  // 9
    {357, 357, 381, 457},  // 10
    {358, 356, 407, 517},  // 11
    {385, 356, 418, 517},  // 12
    {398, 356, 439, 457},  // 13
    {404, 356, 442, 517},  // 14
    {427, 356, 457, 457},  // 15
    {430, 356, 483, 517},  // 16
    {456, 357, 493, 517},  // 17
    {471, 356, 514, 457},  // 18
    {476, 356, 516, 517},  // 19
    {500, 357, 543, 457},  // 20
    {502, 356, 544, 517},  // 21
    {530, 356, 571, 457},  // 22
    {532, 357, 585, 517},  // 23
    {557, 357, 590, 517},  // 24
    {570, 356, 614, 457},  // 25
    {577, 357, 629, 517},  // 26
    {600, 356, 644, 457},  // 27
    {602, 357, 657, 517},  // 28
    {628, 357, 679, 517},  // 29
    {643, 357, 686, 457},  // 30
    {649, 357, 704, 517},  // 31
    {672, 357, 715, 457},  // 32
    {675, 357, 730, 517},  // 33
    {701, 357, 744, 457},  // 34
    {702, 357, 754, 517},  // 35
    {729, 357, 777, 517},  // 36
    {743, 357, 782, 458},  // 37
    {748, 357, 801, 517},  // 38
    {772, 357, 816, 457},  // 39
    {774, 357, 824, 517},  // 40
    {800, 357, 837, 517},  // 41
    {815, 357, 855, 458},  // 42
    {823, 357, 861, 517},  // 43
    {844, 357, 885, 458},  // 44
    {849, 357, 889, 517},  // 45
    {874, 357, 903, 458},  // 46
    {876, 357, 923, 517},  // 47
    {901, 357, 935, 517},  // 48
    {915, 357, 955, 458},  // 49
    {922, 357, 960, 517},  // 50
    {944, 357, 971, 458},  // 51
    {949, 357, 975, 517},  // 52
};

// The 53 keys take the ids 102 to 154, directly below the first light picture at 155.
constexpr int kFirstKey = 102;
// Every image is also stored drawn at twice its size, this many ids higher, in img/2x/.
constexpr int kDouble = 1000;
// Panel areas that pictures 176, 179 and 180 are drawn over; each has the size of one frame of its
// picture, such as 704 - 572 = 132 by 261 - 169 = 92 for the halo.
constexpr Rect kDriveGlow{572, 169, 704, 261};
constexpr Rect kStereoCable{80, 0, 252, 16};
constexpr Rect kPanicSwitch{939, 0, 991, 20};

// A whole-number brightness from 0 to 255, weighted 3 : 6 : 1 for red, green and blue.
int Luma(const Picture& p, int x, int y) {
  const auto* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return (px[0] * 3 + px[1] * 6 + px[2]) / 10;
}

// Pads the number to three digits, so key 7 is img/key007.png.
std::string KeyFile(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "img/key%03d.png", k);
  return name;
}

// Which key the editor's picture hit test finds at a panel point: the last key whose rectangle
// holds the point and whose picture is solid there.
int KeyAt(const std::vector<Picture>& keys, int x, int y) {
  // Neighbouring rectangles overlap, so going down from the last key gives the later one priority
  // wherever both are solid.
  for (int k = 52; k >= 0; --k) {
    const Rect& r = kKeyRects[k];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
        keys[k].Alpha(x - r.left, y - r.top) > 128) {
      return k;
    }
  }
  // No key is solid at this point.
  return -1;
}

// Compares the resource script with the compiled list in both directions, then checks the ids and
// file names against what the editor expects.
TEST(SkinResources, ListAndScriptNameTheSameImages) {
  std::ifstream rc(ZELK_RESOURCE_SCRIPT);
  ASSERT_TRUE(rc) << ZELK_RESOURCE_SCRIPT;
  const std::regex line(R"re(^(\d+) PNG "([^"]+)"$)re");
  std::map<int, std::string> script;
  for (std::string text; std::getline(rc, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) {
      // emplace reports false for an id already present, so a duplicate fails here instead of
      // vanishing in the map.
      EXPECT_TRUE(script.emplace(std::stoi(m[1]), m[2]).second) << text;
    }
  }
  std::map<int, std::string> list;
  for (const ResourceEntry& e : kResourceList)
    EXPECT_TRUE(list.emplace(e.id, e.file).second) << e.id;
  EXPECT_EQ(script, list);

  std::set<int> expected;
  for (int id = 101; id <= 170; ++id) expected.insert(id);
  for (int id = 175; id <= 186; ++id) expected.insert(id);
  // Loops over a copy: in the set itself each added id would come later in the order and be
  // visited in turn, and the loop would go on adding.
  for (int id : std::set<int>(expected)) expected.insert(id + kDouble);
  std::set<int> listed;
  for (const auto& [id, file] : list) listed.insert(id);
  EXPECT_EQ(listed, expected);
  for (int k = 0; k < 53; ++k) EXPECT_EQ(list[kFirstKey + k], KeyFile(k));
  for (const ExpectedImage& image : kImages) EXPECT_EQ(list[image.id], image.file);
  for (const auto& [id, file] : list) {
    if (id > kDouble) {
      // substr(4) drops the leading "img/", so img/bg.png must have its double at img/2x/bg.png.
      EXPECT_EQ(file, "img/2x/" + list[id - kDouble].substr(4)) << id;
    }
  }
}

TEST(SkinResources, EveryListedImageIsEmbeddedAsPng) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (const ResourceEntry& e : kResourceList) {
    const EmbeddedResource* r = FindEmbeddedResource(e.id);
    ASSERT_NE(r, nullptr) << e.file;
    EXPECT_EQ(r->id, e.id);
    ASSERT_GT(r->size, 8u) << e.file;
    EXPECT_TRUE(std::equal(signature, signature + 8, r->data)) << e.file;
  }
  // Ids just outside the used ranges 101 to 170 and 175 to 186, and outside their doubles, plus
  // zero and a negated id, must find nothing.
  for (int id : {0, 100, 171, 174, 187, 1100, 1187, -101}) {
    EXPECT_EQ(FindEmbeddedResource(id), nullptr) << id;
  }
}

TEST(SkinResources, ImagesHaveTheirSizesAndWholeFrames) {
  for (const ExpectedImage& image : kImages) {
    const Picture p = Decode(image.id);
    EXPECT_EQ(p.width, image.width) << image.file;
    EXPECT_EQ(p.height, image.height) << image.file;
    // A height that is not a multiple of the frame count would make each later frame start further
    // off its true row.
    EXPECT_EQ(image.height % image.frames, 0) << image.file;
    EXPECT_EQ(p.height / image.frames, image.frameHeight) << image.file;
  }
  for (int k = 0; k < 53; ++k) {
    const Picture p = Decode(kFirstKey + k);
    EXPECT_EQ(p.width, kKeyRects[k].right - kKeyRects[k].left) << KeyFile(k);
    EXPECT_EQ(p.height, kKeyRects[k].bottom - kKeyRects[k].top) << KeyFile(k);
  }
  // The doubles are drawn at twice the size, frame for frame.
  for (const ResourceEntry& e : kResourceList) {
    if (e.id < kDouble) continue;
    const Picture single = Decode(e.id - kDouble), twice = Decode(e.id);
    EXPECT_EQ(twice.width, 2 * single.width) << e.file;
    EXPECT_EQ(twice.height, 2 * single.height) << e.file;
  }
}

// The version read-out's box is a row taller than a digit frame, so it shows the first row of
// the next frame: that row is blank in every frame, at every size.
TEST(SkinResources, DigitFramesStartWithABlankRow) {
  for (const auto& [id, frameHeight] : {std::pair{184, 8}, {186, 6}}) {
    for (const int scale : {1, 2}) {
      const Picture p = Decode(scale == 1 ? id : id + kDouble);
      // Asserted, not just expected, because the loops below read pixels at rows worked out from
      // this height.
      ASSERT_EQ(p.height, 12 * frameHeight * scale) << id;
      for (int frame = 0; frame < 12; ++frame) {
        bool lit = false;
        // The blank row is scale pixels high: frame 2 of image 184 at 2x starts at row 2 * 8 * 2 =
        // 32, and rows 32 and 33 must be clear.
        for (int y = frame * frameHeight * scale; y < (frame * frameHeight + 1) * scale; ++y) {
          for (int x = 0; x < p.width; ++x) lit = lit || p.Alpha(x, y) != 0;
        }
        EXPECT_FALSE(lit) << "frame " << frame << " of " << id << " at " << scale << "x";
      }
    }
  }
}

// A fully transparent pixel beside a visible one has their colour, not black, so the bilinear
// scaling of the small views does not darken the pictures' edges.
TEST(SkinResources, TransparentEdgePixelsCarryTheirNeighboursColour) {
  for (const ResourceEntry& e : kResourceList) {
    const Picture p = Decode(e.id);
    int checked = 0, wrong = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (p.Alpha(x, y) != 0) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Averages only visible neighbours inside the picture, which leaves out the pixel
            // itself, since its alpha is 0.
            if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height || p.Alpha(nx, ny) == 0) {
              continue;
            }
            for (int c = 0; c < 3; ++c)
              sum[c] += p.rgba[(static_cast<std::size_t>(ny) * p.width + nx) * 4 + c];
            ++count;
          }
        }
        // A transparent pixel with no visible neighbour may have any colour.
        if (count == 0) continue;
        ++checked;
        for (int c = 0; c < 3; ++c) {
          const int own = p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + c];
          // The tolerance of 2 leaves room for rounding: neighbours of 200, 201 and 201 average to
          // 602 / 3 = 200, and the pixel may then hold 198 to 202.
          if (std::abs(own - sum[c] / count) > 2) {
            ++wrong;
            // One bad channel is enough, and leaving here counts the pixel once.
            break;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << e.file << ": " << wrong << " of " << checked << " edge pixels";
  }
}

TEST(SkinResources, EachKeyIsSolidAtItsCentreAndFoundThereByTheHitTest) {
  std::vector<Picture> keys;
  for (int k = 0; k < 53; ++k) keys.push_back(Decode(kFirstKey + k));
  for (int k = 0; k < 53; ++k) {
    const Rect& r = kKeyRects[k];
    const int w = r.right - r.left, h = r.bottom - r.top;
    ASSERT_EQ(keys[k].width, w);
    EXPECT_GT(keys[k].Alpha(w / 2, h / 2), 128) << KeyFile(k);
    // Key 0's centre, panel point (228, 436), also lies in key 1's rectangle at its local point
    // (2, 79), so key 1 must not be solid there for key 0 to be found.
    EXPECT_EQ(KeyAt(keys, r.left + w / 2, r.top + h / 2), k) << KeyFile(k);
  }
  // Below the black keys every white key is hit across its width; the corners of a black key's
  // rectangle beyond the key itself are left to its white neighbours.
  int hits = 0, misses = 0;
  // Row 490 is below the black keys, whose rectangles end at 457 or 458. Of the 756 points tested,
  // a few may fall in the gaps between white keys.
  for (int x = 216; x < 972; ++x) (KeyAt(keys, x, 490) >= 0 ? hits : misses)++;
  EXPECT_GT(hits, 700);
  EXPECT_LT(misses, 40);
  for (int k = 0; k < 53; ++k) {
    // Uses the same threshold of 128 as KeyAt, so a corner that passes is never taken for the key.
    EXPECT_LE(keys[k].Alpha(0, 0), 128) << KeyFile(k) << " is solid in its top-left corner";
  }
}

TEST(SkinResources, PicturesThatReplaceThePanelMatchBothPanels) {
  const Picture plain = Decode(101), labelled = Decode(182);
  ASSERT_EQ(plain.width, 1000);
  ASSERT_EQ(labelled.width, 1000);
  for (int y = 0; y < 524; ++y) {
    for (int x = 0; x < 1000; ++x) {
      ASSERT_EQ(plain.Alpha(x, y), 255) << x << ", " << y;
      ASSERT_EQ(labelled.Alpha(x, y), 255) << x << ", " << y;
    }
  }
  // These pictures are drawn over either panel, so both panels must be identical beneath them or a
  // patch would show on one.
  for (const Rect& r : {kDriveGlow, kStereoCable, kPanicSwitch}) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(plain.Rows(r.left, r.top, w, h), labelled.Rows(r.left, r.top, w, h))
        << r.left << ", " << r.top;
  }
  // No printed line runs into the halo's picture, which the small views scale apart from the
  // panel: along the inside of its edge the panel changes only as the brushed metal does.
  for (int x = kDriveGlow.left; x < kDriveGlow.right; ++x) {
    for (int y :
         {kDriveGlow.top, kDriveGlow.top + 1, kDriveGlow.bottom - 2, kDriveGlow.bottom - 1}) {
      // Along the two top and two bottom rows, each pixel is compared with the leftmost one of its
      // own row, so shading from row to row doesn't count.
      EXPECT_LT(std::abs(Luma(plain, x, y) - Luma(plain, kDriveGlow.left, y)), 12)
          << x << ", " << y;
    }
  }
  for (int y = kDriveGlow.top; y < kDriveGlow.bottom; ++y) {
    for (int x :
         {kDriveGlow.left, kDriveGlow.left + 1, kDriveGlow.right - 2, kDriveGlow.right - 1}) {
      // The side columns are compared with their own top pixel in the same way.
      EXPECT_LT(std::abs(Luma(plain, x, y) - Luma(plain, x, kDriveGlow.top)), 12) << x << ", " << y;
    }
  }
  // The halo's darkest frame is the panel itself, so the halo never shows as a patch.
  const Picture glow = Decode(176);
  // The darkest frame is the first, rows 0 to 91 of the stack.
  EXPECT_EQ(glow.Rows(0, 0, 132, 92), plain.Rows(kDriveGlow.left, kDriveGlow.top, 132, 92));
  for (int id : {176, 179, 180}) {
    const Picture p = Decode(id);
    for (int y = 0; y < p.height; ++y) {
      // With full opacity in all frames, nothing of the panel below shows through.
      for (int x = 0; x < p.width; ++x) ASSERT_EQ(p.Alpha(x, y), 255) << id;
    }
  }
}

// The tapes of the labelled panel, and their shadows, stay off every section's frame line: along
// each line the labelled panel is the plain one, at both resolutions.
TEST(SkinResources, TapesCrossNoSectionFrame) {
  for (int scale : {1, 2}) {
    const int offset = scale == 1 ? 0 : kDouble;
    const Picture plain = Decode(101 + offset), labelled = Decode(182 + offset);
    ASSERT_EQ(plain.width, 1000 * scale);
    ASSERT_EQ(labelled.width, 1000 * scale);
    for (const skin::SectionSpec& s : skin::PanelLayout::Sections()) {
      const std::size_t n = s.outline.size();
      for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last point to the first, so the closing edge is tested too.
        const skin::OutlinePoint a = s.outline[i], b = s.outline[(i + 1) % n];
        // Only a level or upright edge gives a strip one panel pixel wide; a slanted one would
        // span a whole rectangle, tapes included.
        ASSERT_TRUE(a.x == b.x || a.y == b.y) << s.title << " has a slanted edge";
        // The line is one panel pixel wide, centred on the outline.
        const int x0 = static_cast<int>(std::min(a.x, b.x)) * scale,
                  x1 = (static_cast<int>(std::max(a.x, b.x)) + 1) * scale,
                  y0 = static_cast<int>(std::min(a.y, b.y)) * scale,
                  y1 = (static_cast<int>(std::max(a.y, b.y)) + 1) * scale;
        // At 2x, an edge from (10.5, 20.5) to (50.5, 20.5) gives columns 20 to 101 and rows 40 and
        // 41.
        EXPECT_EQ(plain.Rows(x0, y0, x1 - x0, y1 - y0), labelled.Rows(x0, y0, x1 - x0, y1 - y0))
            << "a tape crosses the " << s.title << " frame from (" << a.x << ", " << a.y << ") to ("
            << b.x << ", " << b.y << ") at " << scale << "x";
      }
    }
  }
}

TEST(SkinResources, LightsFadeToBlackAtTheirEdges) {
  for (int id : {155, 156, 157}) {
    const Picture p = Decode(id);
    ASSERT_EQ(p.width, 30);
    // The sum of the three colours, from 0 to 765, without regard to alpha.
    auto brightness = [&p](int x, int y) {
      const auto* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
      return px[0] + px[1] + px[2];
    };
    for (int x = 0; x < 30; ++x) {
      EXPECT_EQ(brightness(x, 0), 0) << id;
      // Row 30 is the last, as these pictures are 31 rows high.
      EXPECT_EQ(brightness(x, 30), 0) << id;
    }
    // The centre must be close to white, above 600 of the possible 765, so an all-black picture
    // can't pass.
    EXPECT_GT(brightness(15, 15), 600) << id;
  }
}

}  // namespace

}  // namespace zelk
