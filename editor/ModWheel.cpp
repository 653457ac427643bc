/*
 * Moves the wheel by vertical drag alone, with Dragged working out the new value.
 */
#include "editor/ModWheel.h"

ModWheel::ModWheel(IPlugBase* plug, const IBox& box, int paramIndex, const ISkinBitmap& strip)
    : WheelWidget(plug, box, paramIndex, strip) {}

void ModWheel::DragTo(int, int, int, int dy, const IMouseState&) {
  value = Dragged(dy);
  MarkDirty(true);
}
