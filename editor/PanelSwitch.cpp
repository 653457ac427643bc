/*
 * Paints one of two full panel pictures from the top-left corner and flips between them on a
 * press. The choice is kept here for painting and passed to the editor as well.
 */
#include "editor/PanelSwitch.h"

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

PanelSwitch::PanelSwitch(SynthEditor* editor, IPlugBase* plug, const IBox& hitBox,
                         const ISkinBitmap& plain, const ISkinBitmap& labelled, bool showLabelled)
    : IWidget(plug, IBox{0, 0, plain.width, plain.height}, -1, IBlend{IBlend::BlendReplace, 1.0f}),
      editor(editor),
      plain(plain),
      labelled(labelled),
      showingLabelled(showLabelled) {
  // The drawing box covers the whole panel, but only this spot takes the press. The argument hides
  // the member of the same name, hence this->.
  this->hitBox = hitBox;
}

void PanelSwitch::PressAt(int, int, const IMouseState&) {
  showingLabelled = !showingLabelled;
  // Called after the flip, so the editor gets the new state.
  editor->SetLabelPanel(showingLabelled);
  MarkDirty(false);
}

bool PanelSwitch::Paint(IGraphicsCore* core) {
  return core->BlitFrame(showingLabelled ? labelled : plain, box, 1);
}

}  // namespace zelk::editor
