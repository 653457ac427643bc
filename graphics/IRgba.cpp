/*
 * Converts a colour between four separate channels and one 32-bit pixel.
 */
#include "graphics/IRgba.h"

namespace zelk::graphics {

uint32_t IRgba::Packed() const {
  // Each channel keeps its low 8 bits, so 256 becomes 0 and cannot spill into its neighbour.
  return (static_cast<uint32_t>(alpha & 0xFF) << 24) | (static_cast<uint32_t>(red & 0xFF) << 16) |
         (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

IRgba IRgba::FromPacked(uint32_t pixel) {
  return IRgba{static_cast<int32_t>(pixel >> 24), static_cast<int32_t>((pixel >> 16) & 0xFF),
               static_cast<int32_t>((pixel >> 8) & 0xFF), static_cast<int32_t>(pixel & 0xFF)};
}

}  // namespace zelk::graphics
