#include "editor/CentreKnob.h"

#include <cmath>

using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

CentreKnob::CentreKnob(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip)
    : IKnobWidget(plug, x, y, paramIndex, strip) {}

double CentreKnob::Detent(double a) {
  if (a < 0.4) return a * 0.5 / 0.4;
  if (a > 0.6) return 0.5 + (a - 0.6) * 0.5 / 0.4;
  return 0.5;
}

void CentreKnob::DragTo(int, int, int dx, int dy, const IMouseState&) {
  // The accumulator takes over a value changed from elsewhere itself, not its preimage.
  if (std::fabs(value - lastWritten) > 0.001) accumulator = value;
  accumulator += DragDelta(dx, dy);
  value = Detent(accumulator);
  lastWritten = value;
  MarkDirty(true);
}

}  // namespace zelk::editor
