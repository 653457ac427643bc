#include "editor/VersionDigits.h"

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

namespace {

// Frames 1 to 10 of the strip are the digits 0 to 9. A number that does not fit its places
// shows its last digits.
int DigitFrame(int digit) { return digit % 10 + 1; }

}  // namespace

VersionDigits::VersionDigits(IPlugBase* plug, const IBox& box, int spacing,
                             const ISkinBitmap& strip)
    : IWidget(plug, box, -1, IBlend{IBlend::BlendAlpha, 1.0f}), spacing(spacing), strip(strip) {
  hitBox = IBox{};
  const int v = plug ? plug->VersionNumber(false) : 0;
  const int m = (v >> 8) & 0xFF, p = v & 0xFF;
  major = (v >> 16) & 0xFFFF;
  minorTens = m / 10;
  minorOnes = m % 10;
  patchTens = p / 10;
  patchOnes = p % 10;
}

void VersionDigits::Glyphs(int frames[7]) const {
  frames[0] = DigitFrame(major);
  frames[1] = kDotFrame;
  frames[2] = DigitFrame(minorTens);
  frames[3] = DigitFrame(minorOnes);
  frames[4] = kDotFrame;
  frames[5] = DigitFrame(patchTens);
  frames[6] = DigitFrame(patchOnes);
}

bool VersionDigits::Paint(IGraphicsCore* core) {
  int frames[7];
  Glyphs(frames);
  const int a = 4 * spacing / 5;
  // Glyphs next to a dot sit closer together than the two digits of a number.
  const int advance[7] = {a, a, spacing, a, a, spacing, 0};
  int x = box.left;
  for (int i = 0; i < 7; ++i) {
    core->BlitFrame(strip, IBox{x, box.top, x + strip.width, box.bottom}, frames[i]);
    x += advance[i];
  }
  return true;
}

}  // namespace zelk::editor
