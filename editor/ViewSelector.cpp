/*
 * Turns a press on the view picture, or a pick from the size list, into a view for the editor.
 * PressAt and SetFromUser both finish with PickView, which rebuilds the editor and deletes this
 * widget, so no member may be touched after that call.
 */
#include "editor/ViewSelector.h"

#include <cmath>

#include "editor/SynthEditor.h"
#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"

using zelk::graphics::IBlend;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

ViewSelector::ViewSelector(SynthEditor* editor, IPlugBase* plug, int x, int y,
                           const ISkinBitmap& strip, bool fullSize, bool keyboard)
    : IFrameWidget(plug, x, y, -1, strip, IBlend::BlendAlpha),
      fullSize(fullSize ? 1 : 0),
      keyboard(keyboard ? 1 : 0),
      editor(editor) {
  value = ValueFor(fullSize, keyboard);
  sizes.DefineEnum("view size", static_cast<double>(editor->Size()), kViewSizeCount);
  for (int i = 0; i < kViewSizeCount; ++i) {
    sizes.AddValueText(i, InfoOf(static_cast<ViewSize>(i)).text);
  }
}

double ViewSelector::ValueFor(bool fullSize, bool keyboard) {
  if (fullSize) return keyboard ? 0.0 : 0.25;
  return keyboard ? 0.75 : 1.0;
}

void ViewSelector::PressAt(int x, int y, const IMouseState& mouse) {
  if (mouse.right) {
    IGraphicsCore* core = editor->Core();
    if (core) core->OpenValueEditor(this, &sizes);
    return;
  }
  const int mx = static_cast<int>(static_cast<float>((box.left + box.right) * 0.5));
  const int my = static_cast<int>(static_cast<float>((box.top + box.bottom) * 0.5));
  bool full = fullSize != 0, keys = keyboard != 0;
  if (x < mx) {
    full = !full;
  } else {
    keys = !keys;
    // The right half sets the size outright instead of toggling it, so one press there can change
    // both keyboard and size.
    full = y < my;
  }
  SynthEditor* owner = editor;
  // The factor stays as it is, so a press moves between 75 % and 100 % or between 150 % and 200 %.
  owner->PickView(ViewSizeOf(owner->Factor(), full), keys, false);
}

void ViewSelector::SetFromUser(double normalized) {
  // The list value spans 0..1 over four sizes: 0.34 * 3 = 1.02 rounds to 1, which is k100.
  const long index = std::lround(normalized * (kViewSizeCount - 1));
  if (index < 0 || index >= kViewSizeCount) return;
  SynthEditor* owner = editor;
  owner->PickView(static_cast<ViewSize>(index), keyboard != 0, true);
}

}  // namespace zelk::editor
