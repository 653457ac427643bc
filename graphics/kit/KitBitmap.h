#pragma once

#include <cstdint>

namespace zelk::graphics {

// A rectangle of 32-bit pixels: alpha in bits 24..31, then red, green and blue; colours are not
// premultiplied. RowSpan is the distance in pixels from one row to the next.
class KitBitmap {
public:
  KitBitmap() = default;
  virtual ~KitBitmap();
  KitBitmap(const KitBitmap&) = delete;
  KitBitmap& operator=(const KitBitmap&) = delete;

  virtual uint32_t* Bits() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int RowSpan() const = 0;
  // Contents are undefined afterwards. False (and 0 x 0) when the storage cannot be had.
  virtual bool Resize(int width, int height) = 0;

  uint32_t* Row(int y) const { return Bits() + static_cast<long>(y) * RowSpan(); }
};

}  // namespace zelk::graphics
