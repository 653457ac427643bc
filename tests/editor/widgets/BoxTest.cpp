/*
 * Pins down the edge rules of IBox that hit testing and repainting build on. Left and top belong
 * to a box, right and bottom do not, and emptiness means four zero coordinates instead of a lack
 * of area. Intersection follows the same answer as the intersects test, including boxes that
 * merely touch.
 */
#include <gtest/gtest.h>

#include "graphics/IBox.h"

using zelk::graphics::IBox;

namespace zelk {

namespace {

struct IntersectCase {
  IBox a, b;
  bool intersects;
  IBox intersection;
};

TEST(IBox, OnlyTheAllZeroBoxIsEmpty) {
  EXPECT_TRUE(IBox{}.Empty());
  // No area, yet not empty, because the coordinates are not zero.
  EXPECT_FALSE((IBox{5, 5, 5, 5}).Empty());
  EXPECT_FALSE((IBox{0, 0, 0, 1}).Empty());
  EXPECT_FALSE(IBox{}.Contains(0, 0));
  EXPECT_TRUE((IBox{0, 0, 2, 2}).Contains(0, 0));
  EXPECT_FALSE((IBox{0, 0, 2, 2}).Contains(2, 1));  // right edge exclusive
  EXPECT_FALSE((IBox{0, 0, 2, 2}).Contains(1, 2));  // bottom edge exclusive
}

TEST(IBox, UnionSkipsEmptyBoxesOnly) {
  const IBox a{10, 10, 20, 20};
  EXPECT_EQ(IBox::Union(IBox{}, a), a);
  EXPECT_EQ(IBox::Union(a, IBox{}), a);
  // The box without area still pulls left and top from 10 to 5.
  EXPECT_EQ(IBox::Union(a, (IBox{5, 5, 5, 5})), (IBox{5, 5, 20, 20}));
  // Each edge is chosen by itself: left 0 and bottom 31 come from the second box, top 10 and right
  // 20 from a.
  EXPECT_EQ(IBox::Union(a, (IBox{0, 30, 2, 31})), (IBox{0, 10, 20, 31}));
}

TEST(IBox, IntersectsCountsBoxesStartingAtTheFirstBoxsFarEdges) {
  const IBox a{10, 10, 20, 20};
  const IntersectCase cases[] = {
      {a, {15, 15, 30, 30}, true, {15, 15, 20, 20}},
      {a, {20, 12, 30, 18}, true, {20, 12, 20, 18}},  // b starts at a.right: touching counts
      {a, {12, 20, 18, 30}, true, {12, 20, 18, 20}},  // b starts at a.bottom
      {a, {0, 12, 10, 18}, false, {}},                // b ends at a.left: not touching
      {a, {12, 0, 18, 10}, false, {}},                // b ends at a.top
      {a, {21, 10, 30, 20}, false, {}},
      {a, {}, false, {}},
      {IBox{}, a, false, {}},
  };
  for (const IntersectCase& c : cases) {
    EXPECT_EQ(IBox::Intersects(c.a, c.b), c.intersects)
        << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
    EXPECT_EQ(IBox::Intersection(c.a, c.b), c.intersection);
  }
  // The test is not symmetric.
  EXPECT_TRUE(IBox::Intersects(a, (IBox{20, 12, 30, 18})));
  // With the order swapped, a is the second box and ends at the first one's left edge, 20, which
  // does not count.
  EXPECT_FALSE(IBox::Intersects((IBox{20, 12, 30, 18}), a));
}

}  // namespace

}  // namespace zelk
