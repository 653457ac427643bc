#include "editor/StepKnob.h"

#include <cmath>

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
