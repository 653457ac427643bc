#pragma once

#include <cstdint>

namespace zelk::editor {

// The editor's sizes. 75 % and 100 % are the small and full-size views of the skin as drawn;
// 150 % and 200 % the same two views of the skin drawn at twice the size.
enum class ViewSize : uint8_t { k75, k100, k150, k200 };

constexpr int kViewSizeCount = 4;

// What a size means: its percentage, its text in the size list, the skin's factor (1 or 2) and
// whether it is the full-size view of that skin.
struct ViewSizeInfo {
  int percent;
  const char* text;
  int factor;
  bool fullSize;
};

const ViewSizeInfo& InfoOf(ViewSize size);
ViewSize ViewSizeOf(int factor, bool fullSize);
// The size for a screen's scale factor (2 for 200 %): the largest full-size view at most that
// large, never below 100 %.
ViewSize ViewSizeForScale(double scale);
// The size with that percentage; false when there is none.
bool ViewSizeOfPercent(int percent, ViewSize& size);

}  // namespace zelk::editor
