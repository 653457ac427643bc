#pragma once

#include <cstdint>
#include <string>

namespace zelk::graphics {
class KitBitmap;
}  // namespace zelk::graphics

namespace zelk::render {

// A 5 x 7 pixel font for printable ASCII, drawn with the bitmap kit. Other bytes show as '?'.
class PixelFont {
public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kAdvance = 6;  // glyph and one column of space

  // Draws text with its top left corner at (x, y), every font pixel a scale x scale square of
  // colour (clipped to the bitmap). Returns the x just after the text.
  static int Draw(graphics::KitBitmap* bitmap, int x, int y, const std::string& text,
                  uint32_t colour, int scale = 1);
  static int Width(const std::string& text, int scale = 1);
  // text cut to at most width pixels, ending in ".." when it had to be cut.
  static std::string Fit(const std::string& text, int width, int scale = 1);
};

}  // namespace zelk::render
