#pragma once

#include "tools/skin/Box.h"

#include <array>

namespace zelk::skin {

// The two rectangles the editor gives one key: where its image sits on the full-size panel, and
// the area cut for its 75 % image.
struct KeyRects {
  Box full;
  Box small;
};

// The outline of one key on the full-size panel. A white key is its full width at the front and
// narrows between its black neighbours at the back; a black key is one rectangle.
struct KeyOutline {
  bool black;
  double frontLeft;
  double frontRight;
  double backLeft;
  double backRight;
  double top;
  double frontTop;
  double bottom;
};

// Fits the 53 keys (notes 36 to 88) into the editor's fixed key rectangles: every outline stays
// inside both of its rectangles and covers its rectangle's centre pixel, which no other key covers.
class KeyboardGeometry {
public:
  static constexpr int kKeys = 53;
  static constexpr int kLowNote = 36;

  KeyboardGeometry();

  static const std::array<KeyRects, kKeys>& Rects();
  static bool IsBlack(int key);
  const KeyOutline& Outline(int key) const { return outlines[key]; }

private:
  std::array<KeyOutline, kKeys> outlines;
};

}  // namespace zelk::skin
