#pragma once

#include <cstddef>

namespace zelk::graphics {

class KitMemoryBitmap;

namespace kit {

// Decodes a PNG image held in memory into a new bitmap (the caller owns it): palette and grey
// images become RGB, a transparency chunk becomes alpha, 16-bit channels are reduced to 8 bits
// and images without alpha get alpha 255. Null when the data is shorter than 8 bytes, lacks
// the PNG signature or does not decode.
KitMemoryBitmap* LoadPng(const unsigned char* data, std::size_t size);

}  // namespace kit

}  // namespace zelk::graphics
