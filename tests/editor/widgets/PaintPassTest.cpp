/*
 * Checks which widgets a paint pass draws, which it leaves dirty and what area it presents. A tick
 * gathers the union of the dirty boxes and then paints that box. The strict pass goes by the box
 * it is given, while the non-strict pass goes by the dirty widgets and whatever overlaps them. The
 * probes log their painting, so the order of names is also the drawing order, background first.
 */
#include <gtest/gtest.h>

#include "tests/editor/widgets/CoreFixture.h"

using zelk::graphics::IBox;

namespace zelk {

namespace {

using Names = std::vector<std::string>;

class PaintPass : public CoreFixture {
protected:
  // The boxes of a and c share the square from 25 to 30, while b stands apart and overlaps the
  // background alone.
  void SetUp() override {
    a = Add("a", IBox{10, 10, 30, 30}, GraphicsTestPlug::kLevel);
    b = Add("b", IBox{100, 10, 120, 30}, -1);
    c = Add("c", IBox{25, 25, 40, 40}, -1);  // overlaps a
    Settle();
  }
  ProbeWidget *a, *b, *c;
};

TEST_F(PaintPass, ValueFromThePlugInPaintsOnTwoTicksADragOnOne) {
  a->SetFromPlug(0.6);
  IBox dirty;
  ASSERT_TRUE(editor.GatherDirtyBox(dirty));
  EXPECT_EQ(dirty, a->box);
  editor.PaintBox(dirty);
  // A value from the plug leaves a repaint pending, so the first paint does not yet clean the
  // widget.
  ASSERT_TRUE(editor.GatherDirtyBox(dirty));
  editor.PaintBox(dirty);
  EXPECT_FALSE(editor.GatherDirtyBox(dirty));

  a->value = 0.7;
  a->MarkDirty(true);  // as a drag does
  ASSERT_TRUE(editor.GatherDirtyBox(dirty));
  editor.PaintBox(dirty);
  EXPECT_FALSE(editor.GatherDirtyBox(dirty));
}

TEST_F(PaintPass, GatherIncludesHiddenWidgetsAndUnitesBoxes) {
  b->hidden = true;
  b->MarkDirty(false);
  c->MarkDirty(false);
  IBox dirty;
  ASSERT_TRUE(editor.GatherDirtyBox(dirty));
  // Left 25 and bottom 40 come from c, top 10 and right 120 from the hidden b.
  EXPECT_EQ(dirty, (IBox{25, 10, 120, 40}));
}

TEST_F(PaintPass, StrictPassPaintsWhatMeetsTheBoxAndCleansEverything) {
  b->MarkDirty(false);  // dirty only through MarkDirty: loses it unpainted
  c->SetFromPlug(0.5);  // keeps it through repaintPending
  // This box meets the background and a; c begins at 25 and b at 100, both outside it.
  editor.PaintBox(IBox{0, 0, 20, 20});
  EXPECT_EQ(Painted(), (Names{"bg", "a"}));
  EXPECT_FALSE(b->NeedsPaint());
  EXPECT_TRUE(c->NeedsPaint());
  ASSERT_EQ(editor.presented.size(), 1u);
  EXPECT_EQ(editor.presented.back(), (IBox{0, 0, 20, 20}));
}

TEST_F(PaintPass, StrictPassSkipsHiddenWidgets) {
  a->SetHidden(true);
  editor.PaintBox(IBox{0, 0, 200, 100});
  EXPECT_EQ(Painted(), (Names{"bg", "b", "c"}));
}

TEST_F(PaintPass, NonStrictWithDirtyBackgroundRepaintsEveryVisibleWidget) {
  editor.SetStrictPaint(false);  // marks everything dirty
  b->hidden = true;
  // The tiny box does not matter here, because a dirty background brings in all visible widgets.
  editor.PaintBox(IBox{0, 0, 1, 1});
  EXPECT_EQ(Painted(), (Names{"bg", "a", "c"}));
  EXPECT_TRUE(b->NeedsPaint());  // hidden: neither painted nor cleaned
}

TEST_F(PaintPass, NonStrictRepaintsOnlyWhatOverlapsADirtyWidget) {
  editor.SetStrictPaint(false);
  // Uses up the dirty marks set by the mode change, so that c is the sole cause of the next pass.
  editor.PaintBox(IBox{0, 0, 1, 1});
  log.clear();
  c->MarkDirty(false);
  editor.PaintBox(IBox{0, 0, 1, 1});
  // c's box meets the background and a (c's box is the first of the test).
  EXPECT_EQ(Painted(), (Names{"bg", "a", "c"}));
  EXPECT_FALSE(c->NeedsPaint());
  EXPECT_FALSE(a->NeedsPaint());
}

TEST_F(PaintPass, NonStrictPaintsADirtyHiddenWidgetItself) {
  editor.SetStrictPaint(false);
  editor.PaintBox(IBox{0, 0, 1, 1});
  log.clear();
  // Hiding marks the widget dirty, and a dirty widget is painted here without regard to its hidden
  // state.
  b->SetHidden(true);
  editor.PaintBox(IBox{0, 0, 1, 1});
  EXPECT_EQ(Painted(), (Names{"bg", "b"}));
}

TEST_F(PaintPass, EmptyWidgetListPresentsNothing) {
  TestEditor empty(&plug, 50, 50);
  empty.PrepareSurface();
  // The pass still reports success when there is nothing to paint.
  EXPECT_TRUE(empty.PaintBox(IBox{0, 0, 50, 50}));
  EXPECT_TRUE(empty.presented.empty());
}

TEST_F(PaintPass, GreyedWidgetsPaintAtAQuarterWeight) {
  a->SetGreyed(true);
  editor.PaintBox(IBox{0, 0, 200, 100});
  EXPECT_FLOAT_EQ(a->lastPaintWeight, 0.25f);
}

}  // namespace

}  // namespace zelk
