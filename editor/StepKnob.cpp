#include "editor/StepKnob.h"

#include <cmath>

using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

StepKnob::StepKnob(IPlugBase* plug, int x, int y, int paramIndex, const ISkinBitmap& strip,
                   int steps)
    : IKnobWidget(plug, x, y, paramIndex, strip), steps(steps) {}

void StepKnob::DragTo(int, int, int dx, int dy, const IMouseState&) {
  // A value changed from elsewhere (or clamped) restarts the accumulator from it.
  if (lastWritten != value) accumulator = value;
  accumulator += DragDelta(dx, dy);
  const double last = steps > 1 ? steps - 1 : 1;
  value = std::floor(accumulator * last) / last;
  lastWritten = value;
  MarkDirty(true);
}

}  // namespace zelk::editor
