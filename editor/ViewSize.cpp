/*
 * Translates between the editor's sizes and their percentage, skin factor and full-size flag,
 * using one table whose row order must match the enum.
 */
#include "editor/ViewSize.h"

#include "editor/EditorScale.h"

namespace zelk::editor {

namespace {

// Row i describes ViewSize i.
constexpr ViewSizeInfo kSizes[kViewSizeCount] = {
    {75, "75 %", 1, false},
    {100, "100 %", 1, true},
    {150, "150 %", kLargeViewFactor, false},
    {200, "200 %", kLargeViewFactor, true},
};

}  // namespace

const ViewSizeInfo& InfoOf(ViewSize size) { return kSizes[static_cast<int>(size)]; }

ViewSize ViewSizeOf(int factor, bool fullSize) {
  if (factor == kLargeViewFactor) return fullSize ? ViewSize::k200 : ViewSize::k150;
  return fullSize ? ViewSize::k100 : ViewSize::k75;
}

// A scale of 1.75 gives 150 %, while 1.25 or anything lower gives 100 %; 75 % is never derived
// from a scale.
ViewSize ViewSizeForScale(double scale) {
  if (scale >= 2.0) return ViewSize::k200;
  if (scale >= 1.5) return ViewSize::k150;
  return ViewSize::k100;
}

bool ViewSizeOfPercent(int percent, ViewSize& size) {
  for (int i = 0; i < kViewSizeCount; ++i) {
    if (kSizes[i].percent == percent) {
      size = static_cast<ViewSize>(i);
      return true;
    }
  }
  return false;
}

}  // namespace zelk::editor
