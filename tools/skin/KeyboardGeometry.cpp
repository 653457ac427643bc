/*
 * Turns a fixed table of overlapping key rectangles into 53 outlines with gaps between neighbours.
 * The constructor works in an order that must be kept: it places the boundaries between white
 * keys, gives the white keys their full width from them, then sets the black keys and cuts the
 * white keys' backs around them. UsableArea and CentreColumn supply the limits, and Fit picks the
 * allowed position nearest the ideal one or throws when the limits leave none.
 */
#include "tools/skin/KeyboardGeometry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelk::skin {

namespace {

constexpr double kKeyboardLeft = 214;
constexpr double kKeyboardRight = 973;
constexpr double kWhiteGap = 0.55;  // half the gap between two white keys
constexpr double kBlackGap = 0.8;   // gap between a black key and the white key cut around it
constexpr double kBlackWidth = 13.6;
// The vertical edges are constants and are not fitted, so they must suit the whole table. The
// lowest top limit there is 268 / 0.75 = 357.33, and the highest bottom limits are 457 for black
// keys and 516 for white ones.
constexpr double kKeyTop = 357.4;
constexpr double kBlackBottom = 455.0;
constexpr double kWhiteBottom = 515.5;

// Usable area of a key: inside its full-size rectangle and inside its 75 % rectangle scaled back.
struct Area {
  double left;
  double right;
};

// The result is in full-size coordinates. For key 1 the left limit is max(226, 169 / 0.75 =
// 225.33) = 226 and the right limit is min(265, 198 / 0.75 = 264) = 264, so either rectangle can
// be the tighter one.
Area UsableArea(const KeyRects& r) {
  return {std::max<double>(r.full.left, r.small.left / 0.75),
          std::min<double>(r.full.right, r.small.right / 0.75)};
}

// Column of the pixel the editor's hit test is checked at: the middle of the full rectangle.
int CentreColumn(const KeyRects& r) { return r.full.left + r.full.Width() / 2; }

// Black keys sit off the boundary between their white neighbours as on a real keyboard.
double BlackOffset(int key) {
  // The outer keys of a group move away from its middle. Pitch class 8 is the middle key of the
  // group of three, so it takes the default and stays centred on its boundary.
  switch ((KeyboardGeometry::kLowNote + key) % 12) {
    case 1:
      return -1.8;
    case 3:
      return 1.8;
    case 6:
      return -2.2;
    case 10:
      return 2.2;
    default:
      return 0.0;
  }
}

double Fit(double ideal, double lo, double hi, int key) {
  // Crossed limits must be caught here, because std::clamp is undefined when lo is greater than
  // hi.
  if (lo > hi)
    throw std::runtime_error("key " + std::to_string(key) + " does not fit its rectangles");
  return std::clamp(ideal, lo, hi);
}

}  // namespace

// The index is the note minus kLowNote. Neighbouring rows overlap, as with 212 to 245 for key 0
// and 226 to 265 for key 1, so the rows are limits to fit within and not outlines to draw.
const std::array<KeyRects, KeyboardGeometry::kKeys>& KeyboardGeometry::Rects() {
  // Full-size rectangle (left, top, right, bottom) and 75 % rectangle of every key.
  static const std::array<KeyRects, kKeys> rects = {{
      {{212, 357, 245, 516}, {159, 268, 184, 387}},  // 0
      {{226, 357, 265, 457}, {169, 268, 198, 343}},  // 1
      {{232, 357, 271, 516}, {176, 268, 203, 387}},  // 2
      {{255, 357, 279, 457}, {191, 268, 209, 343}},  // 3
      {{258, 357, 308, 517}, {194, 268, 229, 387}},  // 4
      {{284, 356, 319, 517}, {213, 268, 239, 387}},  // 5
      {{298, 356, 338, 457}, {223, 267, 250, 343}},  // 6
      {{305, 357, 344, 517}, {230, 268, 258, 387}},  // 7
      {{327, 356, 368, 457}, {246, 268, 274, 343}},  // 8
      {{331, 357, 372, 517}, {250, 268, 278, 387}},  // 9
      {{357, 357, 381, 457}, {268, 268, 285, 343}},  // 10
      {{358, 356, 407, 517}, {269, 268, 305, 387}},  // 11
      {{385, 356, 418, 517}, {289, 268, 313, 387}},  // 12
      {{398, 356, 439, 457}, {298, 267, 328, 343}},  // 13
      {{404, 356, 442, 517}, {305, 268, 332, 387}},  // 14
      {{427, 356, 457, 457}, {321, 268, 338, 343}},  // 15
      {{430, 356, 483, 517}, {323, 268, 359, 387}},  // 16
      {{456, 357, 493, 517}, {342, 268, 369, 388}},  // 17
      {{471, 356, 514, 457}, {353, 267, 381, 343}},  // 18
      {{476, 356, 516, 517}, {359, 268, 387, 388}},  // 19
      {{500, 357, 543, 457}, {375, 268, 402, 343}},  // 20
      {{502, 356, 544, 517}, {378, 268, 408, 388}},  // 21
      {{530, 356, 571, 457}, {397, 268, 415, 343}},  // 22
      {{532, 357, 585, 517}, {399, 268, 434, 388}},  // 23
      {{557, 357, 590, 517}, {418, 268, 442, 388}},  // 24
      {{570, 356, 614, 457}, {428, 267, 457, 343}},  // 25
      {{577, 357, 629, 517}, {434, 268, 472, 388}},  // 26
      {{600, 356, 644, 457}, {450, 268, 483, 343}},  // 27
      {{602, 357, 657, 517}, {454, 268, 493, 388}},  // 28
      {{628, 357, 679, 517}, {471, 268, 498, 388}},  // 29
      {{643, 357, 686, 457}, {482, 268, 511, 343}},  // 30
      {{649, 357, 704, 517}, {488, 268, 528, 388}},  // 31
      {{672, 357, 715, 457}, {504, 268, 533, 343}},  // 32
      {{675, 357, 730, 517}, {507, 268, 547, 388}},  // 33
      {{701, 357, 744, 457}, {526, 268, 558, 343}},  // 34
      {{702, 357, 754, 517}, {528, 268, 565, 388}},  // 35
      {{729, 357, 777, 517}, {547, 268, 583, 388}},  // 36
      {{743, 357, 782, 458}, {557, 268, 586, 343}},  // 37
      {{748, 357, 801, 517}, {562, 268, 590, 388}},  // 38
      {{772, 357, 816, 457}, {579, 268, 601, 343}},  // 39
      {{774, 357, 824, 517}, {581, 268, 618, 388}},  // 40
      {{800, 357, 837, 517}, {600, 268, 627, 388}},  // 41
      {{815, 357, 855, 458}, {611, 268, 640, 343}},  // 42
      {{823, 357, 861, 517}, {618, 268, 646, 388}},  // 43
      {{844, 357, 885, 458}, {633, 268, 663, 343}},  // 44
      {{849, 357, 889, 517}, {638, 268, 666, 388}},  // 45
      {{874, 357, 903, 458}, {655, 268, 677, 343}},  // 46
      {{876, 357, 923, 517}, {657, 268, 692, 388}},  // 47
      {{901, 357, 935, 517}, {676, 268, 701, 388}},  // 48
      {{915, 357, 955, 458}, {686, 268, 716, 343}},  // 49
      {{922, 357, 960, 517}, {692, 268, 720, 388}},  // 50
      {{944, 357, 971, 458}, {708, 268, 728, 343}},  // 51
      {{949, 357, 975, 517}, {712, 268, 731, 388}},  // 52
  }};
  return rects;
}

bool KeyboardGeometry::IsBlack(int key) {
  switch ((kLowNote + key) % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
      return true;
    default:
      return false;
  }
}

KeyboardGeometry::KeyboardGeometry() {
  const auto& rects = Rects();
  std::vector<int> whites;
  for (int k = 0; k < kKeys; ++k) {
    if (!IsBlack(k)) whites.push_back(k);
  }
  const int whiteCount = static_cast<int>(whites.size());
  // With 31 white keys this is 759 / 31, about 24.48 pixels.
  const double pitch = (kKeyboardRight - kKeyboardLeft) / whiteCount;

  // Boundaries between white keys, each as near the even spacing as the rectangles allow.
  std::vector<double> boundary(whiteCount + 1);
  // The two ends skip Fit and only ever move inward from the keyboard's edges. Here 214 wins over
  // key 0's limit of 212, and 973 wins over key 52's 974.67.
  boundary[0] = std::max(kKeyboardLeft, UsableArea(rects[whites[0]]).left);
  boundary[whiteCount] = std::min(kKeyboardRight, UsableArea(rects[whites.back()]).right);
  for (int j = 1; j < whiteCount; ++j) {
    const int lower = whites[j - 1], upper = whites[j];
    // The upper key starts at the boundary and the lower key ends there, so the range runs from
    // the upper key's left limit to the lower key's right limit. Between keys 0 and 2 that is
    // 234.67 to 245, and the even spacing of 238.48 fits unchanged.
    double lo = UsableArea(rects[upper]).left, hi = UsableArea(rects[lower]).right;
    if (upper - lower == 1) {
      // No black key between: the boundary itself must pass between the two centre pixels.
      lo = std::max(lo, CentreColumn(rects[lower]) + 1 + kWhiteGap);
      // A pixel column c spans c to c + 1, so only the lower key's limit needs the extra 1. Keys 4
      // and 5 have centre columns 283 and 301, which leaves 284.55 to 300.45.
      hi = std::min(hi, CentreColumn(rects[upper]) - kWhiteGap);
    }
    boundary[j] = Fit(kKeyboardLeft + j * pitch, lo, hi, upper);
  }

  for (int j = 0; j < whiteCount; ++j) {
    const int k = whites[j];
    KeyOutline& o = outlines[k];
    o.black = false;
    o.frontLeft = boundary[j] + kWhiteGap;
    o.frontRight = boundary[j + 1] - kWhiteGap;
    // The back starts as wide as the front. The next loop narrows only the sides that have a black
    // neighbour, so it has to run after this one.
    o.backLeft = o.frontLeft;
    o.backRight = o.frontRight;
    o.top = kKeyTop;
    o.frontTop = kBlackBottom + 1.5;
    o.bottom = kWhiteBottom;
  }
  for (int j = 1; j < whiteCount; ++j) {
    const int lower = whites[j - 1], upper = whites[j];
    // White neighbours are 1 or 2 keys apart, and 2 means exactly one black key between them. The
    // first and last keys are white, so no black key is missed.
    if (upper - lower != 2) continue;
    const int k = lower + 1;
    const Area area = UsableArea(rects[k]);
    const int centre = CentreColumn(rects[k]);
    const double middle = boundary[j] + BlackOffset(k);
    KeyOutline& o = outlines[k];
    o.black = true;
    // The left edge must clear the lower white key's centre pixel plus the gap, yet start no later
    // than this key's own centre pixel. The right edge mirrors this, so the centre pixel is fully
    // covered.
    const double leftLo = std::max(area.left + 0.5, CentreColumn(rects[lower]) + 1 + kBlackGap),
                 leftHi = centre;
    const double rightLo = centre + 1.0,
                 rightHi = std::min(area.right - 0.5, CentreColumn(rects[upper]) - kBlackGap);
    // Keep every black key the same width where its limits allow, moving it rather than
    // narrowing it; only a key that cannot take the full width is made narrower.
    double width = std::min(kBlackWidth, rightHi - leftLo);
    for (; width > 6.0; width -= 0.2) {
      if (std::max(leftLo, rightLo - width) <= std::min(leftHi, rightHi - width)) break;
    }
    // The left edge must meet its own limits and, through the width, those of the right edge. For
    // key 1 the ideal of 229.88 is below the lower limit 246 - 13.6 = 232.4, so the key spans
    // 232.4 to 246.
    const double left = Fit(middle - width / 2, std::max(leftLo, rightLo - width),
                            std::min(leftHi, rightHi - width), k);
    o.frontLeft = left;
    o.frontRight = left + width;
    o.backLeft = o.frontLeft;
    o.backRight = o.frontRight;
    o.top = kKeyTop;
    o.frontTop = kBlackBottom;
    o.bottom = kBlackBottom;
    // Continuing with key 1, key 0's back ends at 231.6 and key 2's back starts at 246.8. Key 2
    // also lies below key 3, whose turn sets its backRight.
    outlines[lower].backRight = o.frontLeft - kBlackGap;
    outlines[upper].backLeft = o.frontRight + kBlackGap;
  }
}

}  // namespace zelk::skin
