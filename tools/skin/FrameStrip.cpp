/*
 * Calls the drawing function once per frame, with the origin and clip moved to that frame and the
 * cairo state restored afterwards.
 */
#include "tools/skin/FrameStrip.h"

namespace zelk::skin {

Surface FrameStrip::Build(int width, int frameHeight, int frames, const DrawFrame& draw) {
  Surface strip(width, frameHeight * frames);
  cairo_t* cr = strip.Context();
  const Painter painter(cr);
  for (int k = 0; k < frames; ++k) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, k * frameHeight, width, frameHeight);
    cairo_clip(cr);
    cairo_translate(cr, 0, k * frameHeight);
    // Five frames get positions 0, 0.25, 0.5, 0.75 and 1.
    draw(painter, k, frames > 1 ? double(k) / (frames - 1) : 0.0);
    cairo_restore(cr);
  }
  return strip;
}

}  // namespace zelk::skin
