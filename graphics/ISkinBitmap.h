#pragma once

#include <cstdint>

namespace zelk::graphics {

class KitBitmap;

// A skin image: a kit bitmap (not owned; the process-wide stores own it) seen as a vertical
// strip of `frames` pictures of equal height. `height` is the height of the whole strip.
struct ISkinBitmap {
  KitBitmap* bitmap = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t frames = 1;
};

}  // namespace zelk::graphics
