#pragma once

#include <string>
#include <vector>

namespace zelk::skin {

// Writes straight RGBA pixels as an unfiltered PNG file at zlib's best compression. Pictures
// whose every pixel is opaque are stored without their alpha channel (the loader gives RGB
// images alpha 255).
class PngWriter {
public:
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<unsigned char>& rgba);
};

}  // namespace zelk::skin
