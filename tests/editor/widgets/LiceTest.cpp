/*
 * Checks the drawing calls of the editor by reading pixels back from its memory surface. Source
 * pictures are filled by hand, drawn through the editor, and compared at points just inside and
 * just outside the expected area. Bitmaps are clipped to the current paint box, while straight
 * lines are checked against the limits of the 40 by 30 surface. Packed pixels hold alpha in the
 * top byte, then red, green and blue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/IGraphicsLice.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitSurfaceBitmap.h"
#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/TestEditor.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsLice;
using zelk::graphics::IRgba;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitMemoryBitmap;

namespace zelk {

namespace {

class Lice : public ::testing::Test {
protected:
  Lice() : editor(&plug, 40, 30) {
    editor.PrepareSurface();
    // The paint box starts as the whole surface, so a test that does not narrow it sees no
    // clipping.
    editor.SetPaintBox(IBox{0, 0, 40, 30});
  }

  ISkinBitmap Solid(int w, int h, uint32_t pixel) {
    auto* b = new KitMemoryBitmap(w, h);
    for (int i = 0; i < w * h; ++i) b->Bits()[i] = pixel;
    // The returned handle holds a plain pointer, so the fixture keeps the bitmap alive until the
    // test ends.
    owned.emplace_back(b);
    return ISkinBitmap{b, w, h, 1};
  }

  uint32_t At(int x, int y) { return editor.ReadPixel(x, y).Packed(); }

  GraphicsTestPlug plug;
  TestEditor editor;
  std::vector<std::unique_ptr<KitMemoryBitmap>> owned;
};

TEST(LiceBlend, BlendRecordsMapToKitModes) {
  struct Case {
    const IBlend* blend;
    float alpha;
    int mode;
  };
  // An unknown type such as 42 falls back to the alpha mode but keeps its own weight. A null blend
  // means alpha mode at full weight.
  const IBlend alpha{IBlend::BlendAlpha, 0.5f}, replace{IBlend::BlendReplace, 0.75f},
      add{IBlend::BlendAdditive, 0.25f}, dodge{IBlend::BlendDodge, 1.0f}, odd{42, 0.3f};
  const Case cases[] = {
      {nullptr, 1.0f, 0x10000}, {&alpha, 0.5f, 0x10000}, {&replace, 0.75f, 0},
      {&add, 0.25f, 0x10001},   {&dodge, 1.0f, 0x10002}, {&odd, 0.3f, 0x10000},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(IGraphicsLice::KitAlpha(c.blend), c.alpha);
    EXPECT_EQ(IGraphicsLice::KitMode(c.blend), c.mode);
  }
}

TEST_F(Lice, BlitIsClippedToThePaintBox) {
  const ISkinBitmap red = Solid(10, 10, 0xFFFF0000);
  editor.SetPaintBox(IBox{5, 5, 20, 20});
  // The box 0 to 10 cut by the paint box 5 to 20 leaves 5 to 10, so 4,4 stays untouched and 9,9 is
  // the last corner drawn.
  editor.Blit(red, IBox{0, 0, 10, 10}, 0, 0);
  EXPECT_EQ(At(4, 4), 0u);
  EXPECT_EQ(At(5, 5), 0xFFFF0000u);
  EXPECT_EQ(At(9, 9), 0xFFFF0000u);
  // A box whose right edge touches the paint box passes the test but has no width.
  editor.Blit(red, IBox{-5, 10, 5, 20}, 0, 0);
  EXPECT_EQ(At(5, 12), 0u);
  // Outside the paint box nothing at all.
  editor.Blit(red, IBox{25, 0, 35, 10}, 0, 0);
  EXPECT_EQ(At(30, 5), 0u);
}

TEST_F(Lice, BlitTakesTheSourceFromWhereTheClippedBoxStarts) {
  auto* strip = new KitMemoryBitmap(1, 4);
  owned.emplace_back(strip);
  // Each row carries its number plus one, so a pixel on the surface tells which source row it came
  // from.
  for (int y = 0; y < 4; ++y) strip->Bits()[y] = 0xFF000000u | static_cast<uint32_t>(y + 1);
  editor.SetPaintBox(IBox{0, 12, 40, 30});
  editor.Blit(ISkinBitmap{strip, 1, 4, 1}, IBox{0, 10, 1, 14}, 0, 0);
  EXPECT_EQ(At(0, 11), 0u);
  // The paint box cuts off the first two rows, 10 and 11, so row 12 shows source row 2, whose
  // value is 3.
  EXPECT_EQ(At(0, 12), 0xFF000003u);
  EXPECT_EQ(At(0, 13), 0xFF000004u);
}

TEST_F(Lice, BlitFrameStartsEachFrameAtItsRoundedRow) {
  const ISkinBitmap wheel{nullptr, 18, 4560, 64};
  const int frames[] = {0, 1, 2, 3, 64};
  for (int f : frames) editor.BlitFrame(wheel, IBox{0, 0, 18, 71}, f);
  // Frames count from 1, and 0 is treated like 1. A frame is 4560/64 = 71.25 rows high, so frame 2
  // starts at 71, frame 3 at 142.5 rounded up to 143, and frame 64 at 4488.75 rounded to 4489.
  EXPECT_EQ(editor.blitRows, (std::vector<int>{0, 0, 71, 143, 4489}));
  editor.blitRows.clear();
  editor.BlitFrame(ISkinBitmap{nullptr, 10, 10, 1}, IBox{0, 0, 10, 10}, 5);
  // A picture with a single frame starts at row 0 whatever frame is asked for.
  EXPECT_EQ(editor.blitRows, (std::vector<int>{0}));
}

TEST_F(Lice, StraightLinesClampToTheSurfaceAndNeedOrderedEnds) {
  const IRgba white{255, 255, 255, 255};
  editor.StrokeVertical(white, 3, 20, 10);  // high below low: nothing
  EXPECT_EQ(At(3, 15), 0u);
  editor.StrokeVertical(white, 99, -5, 4);  // x pulled to 39, y to 0..4
  EXPECT_EQ(At(39, 0), 0xFFFFFFFFu);
  // The lower end, 4, is part of the line; row 5 is the first one left alone.
  EXPECT_EQ(At(39, 4), 0xFFFFFFFFu);
  EXPECT_EQ(At(39, 5), 0u);
  editor.StrokeHorizontal(white, 50, 30, 100);  // y pulled to 29
  EXPECT_EQ(At(30, 29), 0xFFFFFFFFu);
  EXPECT_EQ(At(39, 29), 0xFFFFFFFFu);
  EXPECT_EQ(At(29, 29), 0u);
}

TEST_F(Lice, PixelsAreStoredWithoutBlendingAndReadBackUnpacked) {
  // With alpha 0 a blended write would leave no trace, so reading 1, 2, 3 back proves a plain
  // store.
  editor.StorePixel(IRgba{0, 1, 2, 3}, 2, 2);
  editor.StorePixel(IRgba{255, 9, 9, 9}, -1, 2);
  const IRgba read = editor.ReadPixel(2, 2);
  EXPECT_EQ(read, (IRgba{0, 1, 2, 3}));
  // Reading outside the surface gives zeros.
  EXPECT_EQ(editor.ReadPixel(100, 100), (IRgba{0, 0, 0, 0}));
}

TEST_F(Lice, RotatedMaskedKnobTakesItsAlphaFromTheMask) {
  const ISkinBitmap base = Solid(6, 6, 0x00FF0000);  // red, alpha ignored
  auto* maskBits = new KitMemoryBitmap(6, 6);
  owned.emplace_back(maskBits);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 3; ++x) maskBits->Row(y)[x] = 0xFF000000;  // left half opaque
  }
  const ISkinBitmap mask{maskBits, 6, 6, 1};
  const ISkinBitmap top = Solid(6, 6, 0x00000000);
  for (int i = 0; i < 40 * 30; ++i) editor.SurfacePixels()[i] = 0xFF0000FF;
  // At angle 0 the mask's columns 0 to 2 land on x 10 to 12. There the red shows, although its own
  // alpha is 0; at x 15 the mask is transparent and the blue stays. The top picture is fully
  // transparent and adds nothing.
  editor.BlitRotatedMasked(base, mask, top, 10, 10, 0.0);
  EXPECT_EQ(At(10, 12) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(15, 12), 0xFF0000FFu);
  EXPECT_EQ(At(9, 12), 0xFF0000FFu);
}

TEST_F(Lice, SurfaceFollowsTheEditorSize) {
  // One side grows and the other shrinks, so a surface that kept either old size, 40 or 30, would
  // be noticed.
  editor.ResizeEditor(64, 16);
  ASSERT_NE(editor.Surface(), nullptr);
  EXPECT_EQ(editor.Surface()->Width(), 64);
  EXPECT_EQ(editor.Surface()->Height(), 16);
}

}  // namespace

}  // namespace zelk
