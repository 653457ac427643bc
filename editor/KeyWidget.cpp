/*
 * Plays a note through the editor while the key is held and lets the player slide from key to key.
 * A press starts the note, a release ends it, and a drag off the key hands the pointer on. Hit
 * testing reads the picture's alpha, so presses and slides follow the key's visible shape.
 */
#include "editor/KeyWidget.h"

#include "editor/SynthEditor.h"
#include "graphics/IGraphicsCore.h"
#include "graphics/kit/KitPixel.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;
namespace kit = zelk::graphics::kit;

namespace zelk::editor {

namespace {

// A pixel belongs to the key when its alpha byte is above this.
constexpr uint32_t kOpaqueAlpha = 128;

}  // namespace

KeyWidget::KeyWidget(SynthEditor* editor, IPlugBase* plug, const IBox& box, int key,
                     const ISkinBitmap& image)
    : IWidget(plug, box, -1, IBlend{IBlend::BlendAlpha, 1.0f}),
      editor(editor),
      key(key),
      image(image) {
  doubleClickAsPress = true;
}

int KeyWidget::VelocityAt(int y) const {
  // On a key 100 pixels high, row 50 gives 63.5, cut to 63.
  return static_cast<int>(static_cast<double>(y - box.top) / (box.bottom - box.top) * 127.0);
}

void KeyWidget::PressAt(int, int y, const IMouseState&) {
  editor->PlayGuiKey(key, VelocityAt(y), true);
  value = 1.0;
  MarkDirty(true);
}

void KeyWidget::ReleaseAt(int, int) {
  editor->PlayGuiKey(key, 0, true);
  value = 0.0;
  MarkDirty(true);
}

void KeyWidget::DragTo(int x, int y, int, int, const IMouseState& mouse) {
  if (HitTest(x, y)) return;
  // The old note ends first, and the capture is dropped before the new press is sent, so that
  // another key can take it. Outside the keyboard the key just goes up.
  ReleaseAt(x, y);
  IGraphicsCore* core = editor->Core();
  if (!core) return;
  core->ClearCapture();
  const IBox& keyboard = editor->KeyboardBox();
  if (!keyboard.Empty() && keyboard.Contains(x, y)) core->DispatchPress(x, y, mouse);
}

// Left empty because the value means held or up and is not for the wheel to change.
void KeyWidget::WheelAt(int, int, const IMouseState&, int) {}

bool KeyWidget::Paint(IGraphicsCore* core) {
  if (value == 0.0) core->BlitFrame(image, box, 1);
  return true;
}

bool KeyWidget::HitTest(int x, int y) {
  if (hitBox.Empty() || !hitBox.Contains(x, y)) return false;
  // The box test comes first, so the pixel lookup is only made for points in the hit box. The
  // pixel's place is counted from the drawing box, where the picture starts.
  const uint32_t pixel = kit::GetPixel(image.bitmap, x - box.left, y - box.top);
  return (pixel >> 24) > kOpaqueAlpha;
}

}  // namespace zelk::editor
