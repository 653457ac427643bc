#pragma once

#include "graphics/IRgba.h"
#include "graphics/ITextStyle.h"

namespace zelk::standalone {

// The colours and the lettering of the program strip and the program list, dark like the
// panel's frame.
struct StripStyle {
  static constexpr graphics::IRgba kBackground{255, 28, 28, 30};
  static constexpr graphics::IRgba kButton{255, 58, 58, 62};
  static constexpr graphics::IRgba kButtonPressed{255, 96, 96, 104};
  static constexpr graphics::IRgba kField{255, 12, 12, 14};
  static constexpr graphics::IRgba kHighlight{255, 120, 70, 30};
  static constexpr graphics::IRgba kText{255, 224, 224, 224};
  static constexpr graphics::IRgba kDimText{255, 130, 130, 136};

  static graphics::ITextStyle Lettering(int size, int align, const graphics::IRgba& colour) {
    graphics::ITextStyle style;
    style.size = size;
    style.align = align;
    style.colour = colour;
    return style;
  }
};

}  // namespace zelk::standalone
