#pragma once

#include <cstdint>

namespace zelk::graphics {

// A colour as the editor passes it around: four channels 0..255, alpha first.
struct IRgba {
  int32_t alpha = 255;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;

  // The kit's pixel layout: alpha in bits 24..31, then red, green and blue.
  uint32_t Packed() const;
  static IRgba FromPacked(uint32_t pixel);

  bool operator==(const IRgba&) const = default;
};

}  // namespace zelk::graphics
