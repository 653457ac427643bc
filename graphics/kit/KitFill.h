#pragma once

#include <cstdint>

namespace zelk::graphics {

class KitBitmap;

namespace kit {

// Every pixel of the rectangle (clipped to the bitmap) becomes (pixel & andMask) | orBits.
void ClearRect(KitBitmap* bitmap, int x, int y, int w, int h, uint32_t andMask, uint32_t orBits);

// The rectangle (clipped to the bitmap) combined with one colour by alpha and mode.
void FillRect(KitBitmap* bitmap, int x, int y, int w, int h, uint32_t colour, float alpha,
              int mode);

}  // namespace kit

}  // namespace zelk::graphics
