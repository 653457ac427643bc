#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::manual {

// Writes 8-bit RGB pictures as PNG files.
class PngFile {
public:
  // rgb holds height rows of width pixels (red, green, blue). False when the file cannot be
  // written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgb);
};

}  // namespace zelk::manual
