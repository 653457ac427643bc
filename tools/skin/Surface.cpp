/*
 * Draws pictures through cairo at a chosen pixel density and turns them into straight-alpha bytes
 * for PNG output. A surface takes its density from a shared scale when it is constructed and keeps
 * it, so a scope has to be in force before the surface is made. Drawing goes through the context;
 * reading flushes cairo first and then takes the pixels from memory. Writing a PNG runs that
 * conversion, which also fills in colour under transparent pixels, on a copy, leaving the surface
 * unchanged.
 */
#include "tools/skin/Surface.h"

#include "tools/skin/PngWriter.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace zelk::skin {

namespace {

// Process-wide, so scopes must end in the reverse order of their start and threads cannot use
// different scales at once.
int gScale = 1;

// Gives every fully transparent pixel the mean colour of its visible (or already given)
// neighbours, ring by ring outward from the visible pixels.
void CarryEdgeColours(std::vector<unsigned char>& rgba, int w, int h) {
  // In known, 0 is still without colour, 1 is a usable source and 2 was coloured in the current
  // ring. Alpha is never written, and a picture with no visible pixel yields an empty ring and
  // stays as it was.
  const std::size_t n = static_cast<std::size_t>(w) * h;
  std::vector<unsigned char> known(n);
  std::vector<std::size_t> ring;
  for (std::size_t i = 0; i < n; ++i) known[i] = rgba[i * 4 + 3] != 0;
  auto addNeighbours = [&](std::size_t i, std::vector<std::size_t>& out) {
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
        if (!known[j]) out.push_back(j);
      }
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (known[i]) addNeighbours(i, ring);
  }
  std::vector<std::size_t> next;
  std::vector<std::size_t> filled;
  while (!ring.empty()) {
    filled.clear();
    for (const std::size_t i : ring) {
      // A pixel is queued once per known neighbour, so repeats are dropped here.
      if (known[i] == 2 || known[i] == 1) continue;
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      unsigned sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
          // Skipping pixels marked 2 keeps the result independent of the order within the ring.
          if (known[j] != 1) continue;
          for (int c = 0; c < 3; ++c) sum[c] += rgba[j * 4 + c];
          ++count;
        }
      }
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c) {
        rgba[i * 4 + c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
      }
      known[i] = 2;  // given this ring; a source for the next one
      filled.push_back(i);
    }
    next.clear();
    // The whole ring becomes a source before its neighbours are gathered, so none of its own
    // pixels are queued again.
    for (const std::size_t i : filled) known[i] = 1;
    for (const std::size_t i : filled) addNeighbours(i, next);
    ring.swap(next);
  }
}

}  // namespace

Surface::ScaleScope::ScaleScope(int s) : previous(gScale) { gScale = s; }

Surface::ScaleScope::~ScaleScope() { gScale = previous; }

int Surface::CurrentScale() { return gScale; }

Surface::Surface(int w, int h)
    : width(w),
      height(h),
      scale(gScale),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * gScale, h * gScale)),
      cr(nullptr) {
  // Must precede drawing: at scale 2, a 10 x 10 surface has 20 x 20 device pixels, yet callers
  // still draw in 0 to 10.
  cairo_surface_set_device_scale(surface, scale, scale);
  cr = cairo_create(surface);
}

Surface::~Surface() {
  // Both pointers are null after a move, so only the new owner releases them.
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
}

Surface::Surface(Surface&& other) noexcept
    : width(other.width),
      height(other.height),
      scale(other.scale),
      surface(other.surface),
      cr(other.cr) {
  other.surface = nullptr;
  other.cr = nullptr;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    // Swapping hands the old cairo objects to other, whose destructor frees them.
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(scale, other.scale);
    std::swap(surface, other.surface);
    std::swap(cr, other.cr);
  }
  return *this;
}

std::vector<unsigned char> Surface::Rgba() const {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = DeviceWidth(), h = DeviceHeight();
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 is left out to
      // avoid dividing by zero.
      if (a != 0 && a != 255) {
        // cairo stores premultiplied colour; PNG wants it straight.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      unsigned char* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      o[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
      o[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
      o[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
      o[3] = static_cast<unsigned char>(a);
    }
  }
  CarryEdgeColours(out, w, h);
  return out;
}

int Surface::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::uint32_t p;
  std::memcpy(&p, data + y * scale * cairo_image_surface_get_stride(surface) + x * scale * 4, 4);
  return static_cast<int>(p >> 24);
}

Surface Surface::Crop(int x, int y, int w, int h) const {
  // Without this the copy would take the scale in force at the call, not that of this picture.
  const ScaleScope same(scale);
  Surface out(w, h);
  // SOURCE copies alpha as it is and leaves parts beyond this picture transparent; OVER is put
  // back for later drawing.
  cairo_set_operator(out.cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(out.cr, surface, -x, -y);
  cairo_paint(out.cr);
  cairo_set_operator(out.cr, CAIRO_OPERATOR_OVER);
  return out;
}

void Surface::Paint(const Surface& source, double x, double y, double alpha) {
  cairo_save(cr);
  cairo_set_source_surface(cr, source.surface, x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

bool Surface::WritePng(const std::string& path) const {
  return PngWriter::Write(path, DeviceWidth(), DeviceHeight(), Rgba());
}

}  // namespace zelk::skin
