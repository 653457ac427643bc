/*
 * Turns a bitmap into an RGB PNG in a temporary file and closes it. Write copies the pixels into
 * packed rows and hands them to Encode, where libpng compresses them and passes the bytes to
 * WriteBytes. A failed write leaves its errno in Output and jumps back to Encode, so Write can
 * free libpng's structures before it throws.
 */
#include "tools/render/cli/PngFile.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "graphics/kit/KitBitmap.h"
#include "tools/render/cli/TempFile.h"
#include "tools/render/host/HostError.h"

using zelk::graphics::KitBitmap;

namespace zelk::render {

namespace {

struct Output {
  int fd;
  int error;  // errno of the first failed write, 0 while all went well
};

// write may take part of the data, so the loop goes on from where it stopped, and a call broken by
// a signal is repeated. A result of 0 counts as EIO, or the loop might not end. png_error does not
// return: it jumps to the setjmp in Encode.
void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* output = static_cast<Output*>(png_get_io_ptr(png));
  while (size > 0) {
    const ssize_t wrote = write(output->fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      output->error = wrote < 0 ? errno : EIO;
      png_error(png, "write failed");
    }
    data += wrote;
    size -= static_cast<png_size_t>(wrote);
  }
}

// Bytes go straight to the descriptor, so nothing waits here. Given no function, libpng would use
// its own flush, which takes the pointer for a FILE.
void Flush(png_structp) {}

// libpng reports errors by longjmp, so nothing with a destructor lives in this frame.
bool Encode(png_structp png, png_infop info, Output* output, int width, int height,
            png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, output, WriteBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

void PngFile::Write(TempFile& file, const KitBitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  if (width <= 0 || height <= 0) {
    throw HostError("cannot write '" + file.Target() + "': empty picture");
  }
  std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height * 3);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = bitmap.Row(y);
    png_bytep row = &pixels[static_cast<std::size_t>(y) * width * 3];
    rows[y] = row;
    for (int x = 0; x < width; ++x) {
      // A pixel is 0xAARRGGBB: 0xFF4FC3F7 becomes the bytes 4F, C3, F7.
      row[3 * x] = static_cast<png_byte>(source[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(source[x]);
    }
  }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  Output output{file.Descriptor(), 0};
  const bool written = info != nullptr && Encode(png, info, &output, width, height, rows.data());
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!written) {
    throw HostError("cannot write '" + file.Target() + "': " +
                    (output.error != 0 ? std::strerror(output.error) : "PNG encoding failed"));
  }
  file.Close();
}

}  // namespace zelk::render
