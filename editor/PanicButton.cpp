/*
 * Calls the editor's Panic as soon as the button goes down, then keeps the value at 1 until
 * release so the pressed picture shows.
 */
#include "editor/PanicButton.h"

#include "editor/SynthEditor.h"
#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

PanicButton::PanicButton(SynthEditor* editor, IPlugBase* plug, int x, int y,
                         const ISkinBitmap& image)
    : IWidget(plug, IBox{x, y, x + image.width, y + image.height}, -1,
              IBlend{IBlend::BlendReplace, 1.0f}),
      editor(editor),
      image(image) {}

void PanicButton::PressAt(int, int, const IMouseState&) {
  editor->Panic();
  value = 1.0;
  MarkDirty(false);
}

void PanicButton::ReleaseAt(int, int) {
  value = 0.0;
  MarkDirty(false);
}

bool PanicButton::Paint(IGraphicsCore* core) {
  // The exact comparison works because press and release store exactly 1.0 and 0.0. When the
  // button is up nothing is drawn, which still counts as success.
  if (value == 1.0) core->BlitFrame(image, box, 1, &blend);
  return true;
}

}  // namespace zelk::editor
