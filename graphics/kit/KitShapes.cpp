/*
 * Draws lines, arcs and circles one pixel wide, sending each pixel through PutPixel with the
 * caller's colour, alpha and mode. Arc and Circle only choose a start and a sweep for Ring, which
 * measures every pixel of the clipped bounding square; Line walks from end to end and does no
 * clipping of its own. A null bitmap or one without pixels is left alone.
 */
#include "graphics/kit/KitShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitPixel.h"

namespace zelk::graphics {

namespace kit {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

void Ring(KitBitmap* bitmap, float cx, float cy, float r, double start, double sweep,
          uint32_t colour, float alpha, int mode, bool antiAlias) {
  // The negated test refuses a NaN radius along with a negative one.
  if (!bitmap || !bitmap->Bits() || !(r >= 0.0f)) return;
  const bool full = sweep >= kTwoPi;
  // The extra pixel on each side leaves room for the smoothed rim: cx 10 with r 5 scans x from 4
  // to 16.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r - 1.0f)));
  const int x1 = std::min(bitmap->Width() - 1, static_cast<int>(std::ceil(cx + r + 1.0f)));
  const int y1 = std::min(bitmap->Height() - 1, static_cast<int>(std::ceil(cy + r + 1.0f)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double ox = x - cx, oy = y - cy;
      const double off = std::fabs(std::sqrt(ox * ox + oy * oy) - r);
      double coverage;
      if (antiAlias) {
        if (off >= 1.0) continue;
        coverage = 1.0 - off;
      } else {
        if (off > 0.5) continue;
        coverage = 1.0;
      }
      if (!full) {
        // With y growing downwards this angle is 0 straight up and pi/2 to the right. fmod keeps
        // the sign, so a negative rest is lifted by a full turn: start 3pi/2 and a pixel to the
        // right give -pi, then pi.
        double a = std::atan2(ox, -oy) - start;
        a = std::fmod(a, kTwoPi);
        if (a < 0.0) a += kTwoPi;
        if (a > sweep) continue;
      }
      PutPixel(bitmap, x, y, colour, static_cast<float>(alpha * coverage), mode);
    }
  }
}

}  // namespace

void Line(KitBitmap* bitmap, int x1, int y1, int x2, int y2, uint32_t colour, float alpha, int mode,
          bool antiAlias) {
  if (!bitmap || !bitmap->Bits()) return;
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (!antiAlias || dx == 0 || dy == 0 || dx == dy) {
    // Bresenham; straight and diagonal lines need no smoothing.
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // For (0,0) to (3,1) err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx - dy;
    for (int x = x1, y = y1;;) {
      PutPixel(bitmap, x, y, colour, alpha, mode);
      if (x == x2 && y == y2) break;
      const int e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        x += sx;
      }
      if (e2 < dx) {
        err += dx;
        y += sy;
      }
    }
    return;
  }
  const bool steep = dy > dx;
  int a1 = steep ? y1 : x1, b1 = steep ? x1 : y1, a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const double gradient = static_cast<double>(b2 - b1) / (a2 - a1);
  for (int a = a1; a <= a2; ++a) {
    const double b = b1 + gradient * (a - a1);
    // floor keeps frac in 0..1 for negative b too. From (0,0) to (4,1), a = 1 gives b = 0.25: row
    // 0 gets 0.75 of alpha, row 1 gets 0.25.
    const double base = std::floor(b);
    const double frac = b - base;
    const int ib = static_cast<int>(base);
    const float lowerShare = static_cast<float>(alpha * (1.0 - frac));
    const float upperShare = static_cast<float>(alpha * frac);
    if (steep) {
      PutPixel(bitmap, ib, a, colour, lowerShare, mode);
      PutPixel(bitmap, ib + 1, a, colour, upperShare, mode);
    } else {
      PutPixel(bitmap, a, ib, colour, lowerShare, mode);
      PutPixel(bitmap, a, ib + 1, colour, upperShare, mode);
    }
  }
}

void Arc(KitBitmap* bitmap, float cx, float cy, float r, float startAngle, float endAngle,
         uint32_t colour, float alpha, int mode, bool antiAlias) {
  // An end before the start becomes a zero sweep; it does not wrap past twelve o'clock.
  double sweep = static_cast<double>(endAngle) - startAngle;
  if (sweep < 0.0) sweep = 0.0;
  Ring(bitmap, cx, cy, r, startAngle, sweep, colour, alpha, mode, antiAlias);
}

void Circle(KitBitmap* bitmap, float cx, float cy, float r, uint32_t colour, float alpha, int mode,
            bool antiAlias) {
  Ring(bitmap, cx, cy, r, 0.0, kTwoPi, colour, alpha, mode, antiAlias);
}

}  // namespace kit

}  // namespace zelk::graphics
