/*
 * Takes its new value from the base wheel's Dragged and marks itself dirty; with no release
 * handler here, it does not spring back.
 */
#include "editor/ModWheel.h"

using zelk::graphics::IBox;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

ModWheel::ModWheel(IPlugBase* plug, const IBox& box, int paramIndex, const ISkinBitmap& strip)
    : WheelWidget(plug, box, paramIndex, strip) {}

void ModWheel::DragTo(int, int, int, int dy, const IMouseState&) {
  value = Dragged(dy);
  MarkDirty(true);
}

}  // namespace zelk::editor
