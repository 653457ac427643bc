#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace skin {

// One straight-alpha RGBA picture drawn with cairo: owns the image surface and a context on it.
class Surface {
public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width; }
  int Height() const { return height; }
  cairo_t* Context() const { return cr; }
  cairo_surface_t* Native() const { return surface; }

  // Straight (not premultiplied) RGBA bytes, row after row.
  std::vector<unsigned char> Rgba() const;
  // Alpha byte of one pixel; 0 outside the picture.
  int AlphaAt(int x, int y) const;
  // Copies the rectangle (x, y, w, h) of this picture into a new one.
  Surface Crop(int x, int y, int w, int h) const;
  // Draws another picture with its top-left corner at (x, y).
  void Paint(const Surface& source, double x, double y, double alpha = 1.0);

  // Writes the picture as a PNG file; false when the file cannot be written.
  bool WritePng(const std::string& path) const;

private:
  int width;
  int height;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace skin
