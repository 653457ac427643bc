#pragma once

#include <string>

class KitBitmap;

// Writes a bitmap as an 8-bit RGB PNG through libpng (alpha is dropped: the pictures drawn here
// are opaque). The file appears whole or not at all; failures throw HostError.
class PngFile {
 public:
  static void Write(const std::string& path, const KitBitmap& bitmap);
};
