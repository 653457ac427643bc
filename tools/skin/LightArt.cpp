#include "tools/skin/LightArt.h"

#include "tools/skin/FrameStrip.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelk::skin {

Surface LightArt::Glow(const Rgb& colour) {
  constexpr int w = 30, h = 31, samples = 4;
  Surface out(w, h);
  cairo_surface_t* s = out.Native();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int scale = out.Scale();
  const double cx = 15.0, cy = 15.5;
  for (int y = 0; y < out.DeviceHeight(); ++y) {
    for (int x = 0; x < out.DeviceWidth(); ++x) {
      double r = 0, g = 0, b = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double dx = (x + (sx + 0.5) / samples) / scale - cx;
          const double dy = (y + (sy + 0.5) / samples) / scale - cy;
          const double d = std::sqrt(dx * dx + dy * dy);
          // Hot core, coloured lens, soft halo; the window takes it to black at the edge.
          const double window = d >= 14.5 ? 0.0 : std::pow(1 - (d / 14.5) * (d / 14.5), 2);
          const double core = std::exp(-(d * d) / 4.0);
          const double lens = std::clamp(3.6 - d, 0.0, 1.0);
          const double halo = 0.7 * std::exp(-d / 3.6) + 0.3 * std::exp(-(d * d) / 60.0);
          const double light = (lens * 0.8 + halo) * window;
          r += std::min(1.0, colour.r * light + core * 0.8);
          g += std::min(1.0, colour.g * light + core * 0.7);
          b += std::min(1.0, colour.b * light + core * 0.55);
        }
      }
      const double n = samples * samples;
      const auto byte = [n](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v / n, 0.0, 1.0) * 255));
      };
      const std::uint32_t px = 0xff000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
      std::memcpy(data + y * stride + x * 4, &px, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return out;
}

namespace {

// One glyph per frame, a row of '1's and '0's per pixel row, drawn from the frame's second row:
// the first row of every frame stays blank, so a digit box one row taller than a frame shows
// no part of the next glyph.
template <std::size_t Rows>
Surface GlyphStrip(int width, const std::array<std::array<const char*, Rows>, 12>& glyphs,
                   double rightColumnAlpha) {
  return FrameStrip::Build(width, static_cast<int>(Rows) + 1, 12,
                           [&glyphs, width, rightColumnAlpha](const Painter& p, int frame, double) {
                             cairo_t* cr = p.Context();
                             for (std::size_t row = 0; row < Rows; ++row) {
                               for (int col = 0; col < 3 && col < width; ++col) {
                                 if (glyphs[frame][row][col] != '1') continue;
                                 cairo_rectangle(cr, col, static_cast<double>(row) + 1, 1, 1);
                                 p.Colour(palette::kLedOrange, col == 2 ? rightColumnAlpha : 1.0);
                                 cairo_fill(cr);
                               }
                             }
                           });
}

}  // namespace

Surface LightArt::Digits() {
  // 3 x 7 glyphs in the left three columns of each 4 x 8 frame.
  static const std::array<std::array<const char*, 7>, 12> glyphs = {{
      {"010", "101", "101", "101", "101", "101", "010"},
      {"010", "110", "010", "010", "010", "010", "111"},
      {"110", "001", "001", "010", "100", "100", "111"},
      {"110", "001", "001", "010", "001", "001", "110"},
      {"101", "101", "101", "111", "001", "001", "001"},
      {"111", "100", "100", "110", "001", "001", "110"},
      {"011", "100", "100", "110", "101", "101", "010"},
      {"111", "001", "001", "010", "010", "100", "100"},
      {"010", "101", "101", "010", "101", "101", "010"},
      {"010", "101", "101", "011", "001", "001", "110"},
      {"010", "101", "101", "101", "101", "101", "010"},
      {"000", "000", "000", "000", "000", "000", "010"},
  }};
  return GlyphStrip(4, glyphs, 1.0);
}

Surface LightArt::SmallDigits() {
  // 3 x 5 glyphs filling each 3 x 6 frame. The digits of a number stand 3 pixels apart, so
  // their right column is dimmed to keep neighbours apart; the dot sits in the middle column,
  // the one free between a digit and the next.
  static const std::array<std::array<const char*, 5>, 12> glyphs = {{
      {"111", "101", "101", "101", "111"},
      {"010", "110", "010", "010", "111"},
      {"111", "001", "111", "100", "111"},
      {"111", "001", "011", "001", "111"},
      {"101", "101", "111", "001", "001"},
      {"111", "100", "111", "001", "111"},
      {"111", "100", "111", "101", "111"},
      {"111", "001", "001", "010", "010"},
      {"111", "101", "111", "101", "111"},
      {"111", "101", "111", "001", "111"},
      {"111", "101", "101", "101", "111"},
      {"000", "000", "000", "000", "010"},
  }};
  return GlyphStrip(3, glyphs, 0.55);
}

}  // namespace zelk::skin
