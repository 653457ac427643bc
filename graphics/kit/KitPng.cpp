/*
 * Turns PNG bytes in memory into a bitmap by way of libpng. LoadPng checks the signature, creates
 * the libpng structures and owns all storage; Decode sets up the pixel conversions and reads the
 * rows straight into the bitmap. Bytes arrive through ReadFromMemory, and an error while decoding
 * jumps back into Decode, which returns false so that LoadPng can clean up in one place.
 */
#include "graphics/kit/KitPng.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "graphics/kit/KitMemoryBitmap.h"

namespace zelk::graphics {

namespace kit {

namespace {

// Borrowed bytes with a read position; pos never passes size.
struct PngSource {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Comparing with the remainder avoids a sum that could wrap. png_error does not return, so the
  // copy runs only when enough bytes are left.
  if (length > source->size - source->pos) png_error(png, "truncated image");
  std::memcpy(out, source->data + source->pos, length);
  source->pos += length;
}

// Keep libpng quiet: failures reach the caller as a null result.
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng does not allow an error handler to return, so this jumps to the setjmp in Decode.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Everything between setjmp and a longjmp lives in plain storage owned by the caller, so the
// jump skips no destructor.
bool Decode(png_structp png, png_infop info, PngSource* source, KitMemoryBitmap* bitmap,
            std::vector<png_bytep>* rows) {
  // Has to come before the libpng calls below, since their errors land here with a non-zero
  // result.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // Applies only to images without alpha; the filler byte becomes their alpha of 255.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Little-endian 0xAARRGGBB pixels are the bytes B, G, R, A.
  png_set_bgr(png);
  png_set_interlace_handling(png);
  // From here on libpng reports the converted row layout, so the test below can demand 4 bytes a
  // pixel, such as 400 for a width of 100.
  png_read_update_info(png, info);
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    return false;
  }
  if (!bitmap->Resize(static_cast<int>(width), static_cast<int>(height))) return false;
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    (*rows)[y] = reinterpret_cast<png_bytep>(bitmap->Row(static_cast<int>(y)));
  }
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

KitMemoryBitmap* LoadPng(const unsigned char* data, std::size_t size) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  // Starts at 0 because libpng reads the signature again itself.
  PngSource source{data, size, 0};
  auto* bitmap = new KitMemoryBitmap();
  std::vector<png_bytep> rows;
  const bool ok = Decode(png, info, &source, bitmap, &rows);
  // Needed after success and failure alike; only the bitmap outlives the call.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

}  // namespace kit

}  // namespace zelk::graphics
