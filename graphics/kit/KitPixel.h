#pragma once

#include <cstdint>

namespace zelk::graphics {

class KitBitmap;

namespace kit {

// One pixel combined by alpha and mode; outside the bitmap nothing is drawn.
void PutPixel(KitBitmap* bitmap, int x, int y, uint32_t colour, float alpha, int mode);

// The packed pixel, or 0 outside the bitmap.
uint32_t GetPixel(const KitBitmap* bitmap, int x, int y);

}  // namespace kit

}  // namespace zelk::graphics
