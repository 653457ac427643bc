#pragma once

#include <cstdint>

namespace zelk::graphics {

class KitBitmap;

namespace kit {

// A one-pixel line including both end points. With antiAlias each step along the major axis
// shares the colour between the two pixels nearest to the ideal line.
void Line(KitBitmap* bitmap, int x1, int y1, int x2, int y2, uint32_t colour, float alpha, int mode,
          bool antiAlias);

// The part of a circle of radius r about (cx, cy) from startAngle to endAngle (radians, 0 at
// twelve o'clock, growing clockwise). Every pixel is drawn once, by its distance from the
// circle: within half a pixel, or with coverage 1 - distance when anti-aliased.
void Arc(KitBitmap* bitmap, float cx, float cy, float r, float startAngle, float endAngle,
         uint32_t colour, float alpha, int mode, bool antiAlias);

void Circle(KitBitmap* bitmap, float cx, float cy, float r, uint32_t colour, float alpha, int mode,
            bool antiAlias);

}  // namespace kit

}  // namespace zelk::graphics
