/*
 * Sends each drag position to the editor as a bend, and sends a zero bend when the wheel is let go
 * or double-clicked.
 */
#include "editor/PitchWheel.h"

#include "editor/SynthEditor.h"

using zelk::graphics::IBox;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

PitchWheel::PitchWheel(SynthEditor* editor, IPlugBase* plug, const IBox& box,
                       const ISkinBitmap& strip)
    : WheelWidget(plug, box, -1, strip), editor(editor) {}

void PitchWheel::DragTo(int, int, int, int dy, const IMouseState&) {
  value = Dragged(dy);
  // Maps 0..1 to -1..1 around the middle: 0.75 gives 0.5 and 0.5 gives no bend.
  editor->GuiPitchBend((value - 0.5) * 2.0);
  MarkDirty(false);
}

void PitchWheel::Centre() {
  value = 0.5;
  editor->GuiPitchBend(0.0);
  MarkDirty(false);
}

void PitchWheel::ReleaseAt(int, int) { Centre(); }

void PitchWheel::DoubleClickAt(int, int, const IMouseState&) { Centre(); }

}  // namespace zelk::editor
