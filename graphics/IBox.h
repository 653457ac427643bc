#pragma once

#include <cstdint>

namespace zelk::graphics {

// Integer rectangle in editor pixels; right and bottom are exclusive. Only the all-zero box is
// empty, so a zero-sized box elsewhere on the surface still takes part in unions and hit tests.
struct IBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Contains(int32_t x, int32_t y) const;

  static IBox Union(const IBox& a, const IBox& b);
  // Not symmetric: b may start exactly at a's right or bottom edge and still count.
  static bool Intersects(const IBox& a, const IBox& b);
  static IBox Intersection(const IBox& a, const IBox& b);

  bool operator==(const IBox&) const = default;
};

}  // namespace zelk::graphics
