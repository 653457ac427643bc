#pragma once

namespace zelk::graphics {
class KitBitmap;
}  // namespace zelk::graphics

namespace zelk::render {

class TempFile;

// Writes a bitmap as an 8-bit RGB PNG through libpng (alpha is dropped: the pictures drawn here
// are opaque) into a TempFile, and closes it; failures throw HostError.
class PngFile {
public:
  static void Write(TempFile& file, const graphics::KitBitmap& bitmap);
};

}  // namespace zelk::render
