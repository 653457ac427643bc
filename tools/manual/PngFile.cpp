/*
 * Checks that the buffer fits the stated size, then passes it row by row through libpng into a
 * newly opened file. The file handle closes itself on every return, while the libpng structures
 * are destroyed by hand on each path.
 */
#include "tools/manual/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace zelk::manual {

bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgb) {
  // Widening before multiplying keeps the product out of int; the exact match keeps every row
  // pointer below inside the buffer.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
    return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by jumping back here, so any failed call below ends in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail only when flushed, and the result of the closing call is discarded.
  return std::fflush(file.get()) == 0;
}

}  // namespace zelk::manual
