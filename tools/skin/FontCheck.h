#pragma once

#include <string>

namespace zelk::skin {

// The images are set in fonts from Debian's packages; fontconfig would quietly substitute another
// font for a missing one, so the generator refuses to draw without them.
class FontCheck {
public:
  // The first required font that fontconfig cannot find, or an empty string.
  static std::string FirstMissing();
};

}  // namespace zelk::skin
