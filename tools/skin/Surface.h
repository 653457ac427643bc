#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace zelk::skin {

// One straight-alpha RGBA picture drawn with cairo: owns the image surface and a context on it.
// Sizes and drawing coordinates are in skin pixels; the surface holds Scale() device pixels for
// each, so the same drawing code makes the skin at full size and natively at twice the size.
class Surface {
public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  // Device pixels per skin pixel of every surface made while it is in force.
  class ScaleScope {
  public:
    explicit ScaleScope(int scale);
    ~ScaleScope();
    ScaleScope(const ScaleScope&) = delete;
    ScaleScope& operator=(const ScaleScope&) = delete;

  private:
    int previous;
  };
  static int CurrentScale();

  int Width() const { return width; }
  int Height() const { return height; }
  int Scale() const { return scale; }
  int DeviceWidth() const { return width * scale; }
  int DeviceHeight() const { return height * scale; }
  cairo_t* Context() const { return cr; }
  cairo_surface_t* Native() const { return surface; }

  // Straight (not premultiplied) RGBA bytes of the device pixels, row after row. A fully
  // transparent pixel carries the colour of the nearest visible ones, so that resampling the
  // picture blends its edges with its own colour rather than with black.
  std::vector<unsigned char> Rgba() const;
  // Alpha byte of the device pixel at the top-left of skin pixel (x, y); 0 outside the picture.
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
  int scale;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace zelk::skin
