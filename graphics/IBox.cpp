/*
 * Rectangle arithmetic for hit tests and repaint areas, in which the all-zero box stands for
 * nothing.
 */
#include "graphics/IBox.h"

#include <algorithm>

namespace zelk::graphics {

bool IBox::Contains(int32_t x, int32_t y) const {
  return !Empty() && left <= x && x < right && top <= y && y < bottom;
}

IBox IBox::Union(const IBox& a, const IBox& b) {
  // An empty box adds nothing, so a union can be grown starting from IBox{}.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return IBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool IBox::Intersects(const IBox& a, const IBox& b) {
  return !a.Empty() && !b.Empty() && a.right >= b.left && a.left < b.right && a.bottom >= b.top &&
         a.top < b.bottom;
}

IBox IBox::Intersection(const IBox& a, const IBox& b) {
  // Boxes that only touch can pass: 0..10 and 10..20 give a box of zero width at 10.
  if (!Intersects(a, b)) return IBox{};
  return IBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

}  // namespace zelk::graphics
