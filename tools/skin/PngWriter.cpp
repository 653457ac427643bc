/*
 * Turns a buffer of straight RGBA bytes into a PNG file through libpng. Write opens the file,
 * creates libpng's two structs and decides once whether alpha can be dropped. It then calls
 * Encode, which sets the jump target for libpng's errors and hands over to WriteImage for the
 * actual encoding. Write also frees the structs once Encode has returned, whether that succeeded
 * or not.
 */
#include "tools/skin/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace zelk::skin {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Looks at bytes 3, 7, 11 and so on, and stops at the first that is not 255. An empty buffer
// counts as opaque.
bool AllOpaque(const std::vector<unsigned char>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

// Expects rgba to hold width * height * 4 bytes, top row first; the size is not checked here.
void WriteImage(png_structp png, png_infop info, std::FILE* file, int width, int height,
                const std::vector<unsigned char>& rgba, bool opaque) {
  const int channels = opaque ? 3 : 4;
  png_init_io(png, file);
  png_set_compression_level(png, Z_BEST_COMPRESSION);
  png_set_compression_mem_level(png, 9);
  // No row filter: these flat, hard-edged pictures compress smaller unfiltered, and the plug-in
  // decodes every one of them when its first instance starts, where undoing the adaptive
  // (mostly Paeth) filters cost more than inflating.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // Holds one packed output row. With three channels, pixel 2 moves from source bytes 8-10 to row
  // bytes 6-8 and its alpha is left behind.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = &rgba[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c)
        row[static_cast<std::size_t>(x) * channels + c] = src[x * 4 + c];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
}

// libpng reports errors by longjmp; nothing here lives across the jump.
bool Encode(png_structp png, png_infop info, std::FILE* file, int width, int height,
            const std::vector<unsigned char>& rgba, bool opaque) {
  if (setjmp(png_jmpbuf(png))) return false;
  WriteImage(png, info, file, width, height, rgba, opaque);
  return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgba) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const bool ok = Encode(png, info, file.get(), width, height, rgba, AllOpaque(rgba));
  png_destroy_write_struct(&png, &info);
  // Data may still sit in the stdio buffer, so a full disk can show up only at this flush.
  // FileCloser drops the result of fclose, which makes this the last place to notice.
  return ok && std::fflush(file.get()) == 0;
}

}  // namespace zelk::skin
