/*
 * Builds the editor surface as a plain pixel buffer; the factory's caller owns the result.
 */
#include "graphics/x11/X11SurfaceBitmap.h"

namespace zelk::graphics {

X11SurfaceBitmap::X11SurfaceBitmap(int width, int height) : mPixels(width, height) {}

KitSurfaceBitmap* NewKitSurfaceBitmap(int width, int height) {
  return new X11SurfaceBitmap(width, height);
}

}  // namespace zelk::graphics
