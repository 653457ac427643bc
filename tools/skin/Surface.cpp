/*
 * Owns a cairo image and its drawing context, and turns the pixels into straight RGBA bytes for
 * PNG output. Drawing goes through the context; the pixel readers flush the surface first so that
 * pending drawing reaches memory. Moves transfer both handles, and a moved-from picture may only
 * be destroyed or assigned to.
 */
#include "tools/skin/Surface.h"

#include "tools/skin/PngWriter.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace skin {

// Members initialise in declaration order, so surface must stay declared before cr, which is
// created from it.
Surface::Surface(int w, int h)
    : width(w),
      height(h),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface)) {}

Surface::~Surface() {
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
}

Surface::Surface(Surface&& other) noexcept
    : width(other.width), height(other.height), surface(other.surface), cr(other.cr) {
  other.surface = nullptr;
  other.cr = nullptr;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  // Swapping hands the old handles to other, whose destructor releases them.
  if (this != &other) {
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(surface, other.surface);
    std::swap(cr, other.cr);
  }
  return *this;
}

std::vector<unsigned char> Surface::Rgba() const {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> out(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p;
      // Pixels are native-endian 32-bit words with alpha in the top byte; shifting the whole word
      // gives the channels on any byte order.
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Zero alpha would divide by zero and full alpha needs no change. Adding a / 2 rounds to
      // nearest: alpha 128 with stored red 64 gives 128.
      if (a != 0 && a != 255) {
        // cairo stores premultiplied colour; PNG wants it straight.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      unsigned char* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
      o[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
      o[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
      o[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
      o[3] = static_cast<unsigned char>(a);
    }
  }
  return out;
}

int Surface::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::uint32_t p;
  std::memcpy(&p, data + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
  return static_cast<int>(p >> 24);
}

Surface Surface::Crop(int x, int y, int w, int h) const {
  Surface out(w, h);
  // SOURCE copies colour and alpha unblended; parts of the rectangle outside this picture come out
  // transparent.
  cairo_set_operator(out.cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(out.cr, surface, -x, -y);
  cairo_paint(out.cr);
  cairo_set_operator(out.cr, CAIRO_OPERATOR_OVER);
  return out;
}

void Surface::Paint(const Surface& source, double x, double y, double alpha) {
  // Save and restore keep the caller's current source from being replaced.
  cairo_save(cr);
  cairo_set_source_surface(cr, source.surface, x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

bool Surface::WritePng(const std::string& path) const {
  return PngWriter::Write(path, width, height, Rgba());
}

}  // namespace skin
