/*
 * Default behaviour for editor controls: mouse gestures, plug-in updates and typed values change
 * value, then MarkDirty limits it and, on request, forwards it to the plug-in. Updates that come
 * from the plug-in are marked without a push, so they are not echoed back. dirty asks for
 * painting, while repaintPending carries that request past one MarkClean.
 */
#include "graphics/IWidget.h"

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"

using zelk::plug::IPlugBase;

namespace zelk::graphics {

IWidget::IWidget(IPlugBase* plug, const IBox& box, int paramIndex, IBlend blend)
    : plug(plug), box(box), hitBox(box), paramIndex(paramIndex), blend(blend) {}

IWidget::~IWidget() = default;

void IWidget::PressAt(int, int, const IMouseState& mouse) {
  if (mouse.right) AskForValue();
}

void IWidget::ReleaseAt(int, int) {}

void IWidget::DragTo(int, int, int, int, const IMouseState&) {}

void IWidget::DoubleClickAt(int, int, const IMouseState&) {
  // A negative default means SetFromPlug has not supplied one yet.
  if (defaultValue >= 0.0) {
    value = defaultValue.load();
    MarkDirty(true);
  }
}

void IWidget::WheelAt(int, int, const IMouseState& mouse, int steps) {
  value += steps * ((mouse.control || mouse.shift) ? 0.001 : 0.01);
  MarkDirty(true);
}

void IWidget::HoverAt(int, int, const IMouseState&) {}

void IWidget::HoverEnd() {}

void IWidget::SetFromPlug(double normalized) {
  // The first update becomes the default for DoubleClickAt and goes on to mark the widget even if
  // value already matches; later equal updates stop early.
  if (defaultValue < 0.0) {
    defaultValue = normalized;
  } else if (normalized == value) {
    return;
  }
  value = normalized;
  MarkDirty(false);
  repaintPending = true;
}

void IWidget::SetHidden(bool hide) {
  hidden = hide;
  repaintPending = true;
  MarkDirty(false);
}

void IWidget::SetGreyed(bool grey) {
  greyed = grey;
  blend.weight = grey ? 0.25f : 1.0f;
  MarkDirty(false);
}

bool IWidget::HitTest(int x, int y) { return hitBox.Contains(x, y); }

void IWidget::MarkDirty(bool push) {
  const double v = value;
  if (v < clampLow) {
    value = clampLow;
  } else if (v > clampHigh) {
    value = clampHigh;
  }
  dirty = true;
  // Runs after the limiting and reads value again: with the default limits, a wheel step from
  // 0.995 to 1.005 sends 1.0.
  if (push && plug && paramIndex >= 0) plug->SetParameterFromGUI(paramIndex, value);
}

void IWidget::MarkClean() {
  // A pending request keeps dirty set through this call; the next MarkClean clears it unless
  // another request came in.
  dirty = repaintPending.load();
  repaintPending = false;
}

bool IWidget::NeedsPaint() { return dirty; }

void IWidget::SetFromUser(double normalized) {
  if (normalized == value) return;
  value = normalized;
  MarkDirty(true);
  repaintPending = true;
}

void IWidget::AskForValue() {
  if (paramIndex < 0 || noPrompt) return;
  IGraphicsCore* core = plug ? plug->Editor() : nullptr;
  if (core) core->OpenValueEditor(this, plug->ParamAt(paramIndex));
  repaintPending = true;
}

}  // namespace zelk::graphics
