#pragma once

#include <cstdint>
#include <vector>

namespace zelk {

// Builds PNG files in memory for the tests: raw rows exactly as the PNG stores them, with an
// optional palette and transparency chunk.
struct TestPng {
  int width = 1;
  int height = 1;
  int colourType = 2;  // PNG_COLOR_TYPE_RGB
  int bitDepth = 8;
  std::vector<uint8_t> rows;             // height rows of packed samples, big-endian for 16-bit
  std::vector<uint8_t> palette;          // r, g, b triples
  std::vector<uint8_t> paletteAlpha;     // tRNS for palette images
  std::vector<uint16_t> transparentKey;  // tRNS for grey (1 value) or RGB (3 values) images

  std::vector<uint8_t> Encode() const;
};

// A plain 8-bit RGBA image of the given pixels (0xAARRGGBB, row by row).
std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace zelk
