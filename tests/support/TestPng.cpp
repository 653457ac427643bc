/*
 * Encodes a TestPng with libpng into a byte vector: header and colour chunks first, then the rows,
 * then the end chunk. Append is libpng's write callback and finds the vector through the io
 * pointer. A libpng error comes back to Encode as a long jump and leaves it as an exception. The
 * height must be at least 1, because the row stride is found by dividing by it.
 */
#include "tests/support/TestPng.h"

#include <png.h>

#include <stdexcept>

namespace zelk {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but without a function here libpng's default would treat the io
// pointer as a FILE.
void Flush(png_structp) {}

}  // namespace

std::vector<uint8_t> TestPng::Encode() const {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Has to be set before the writing calls below, since an error in them jumps back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  // Testing i + 2 leaves out an incomplete last triple: 7 bytes give two colours.
  for (std::size_t i = 0; i + 2 < palette.size(); i += 3) {
    colours.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
  }
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  // Palette alpha takes precedence when a transparent key is set as well.
  if (!paletteAlpha.empty()) {
    png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  } else if (!transparentKey.empty()) {
    png_color_16 key{};
    if (transparentKey.size() == 1) {
      key.gray = transparentKey[0];
    } else {
      key.red = transparentKey[0];
      key.green = transparentKey[1];
      key.blue = transparentKey[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // Taken from the data, so it holds for any colour type and bit depth: 18 bytes in 2 rows give 9
  // a row.
  const std::size_t stride = rows.size() / static_cast<std::size_t>(height);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rows.data() + stride * static_cast<std::size_t>(y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint32_t>& pixels) {
  TestPng png;
  png.width = width;
  png.height = height;
  png.colourType = PNG_COLOR_TYPE_RGBA;
  // Reorders ARGB words into the R, G, B, A bytes PNG stores: 0x80FF0000 becomes FF 00 00 80.
  for (uint32_t p : pixels) {
    png.rows.push_back(static_cast<uint8_t>(p >> 16));
    png.rows.push_back(static_cast<uint8_t>(p >> 8));
    png.rows.push_back(static_cast<uint8_t>(p));
    png.rows.push_back(static_cast<uint8_t>(p >> 24));
  }
  return png.Encode();
}

}  // namespace zelk
