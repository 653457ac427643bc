/*
 * Owns the editor's widgets and runs painting, mouse dispatch and value updates over them. List
 * order is paint order, so hit tests search from the end to find the topmost widget. A press
 * captures its widget, and drags and the release then go there until the capture is cleared. For
 * painting, GatherDirtyBox joins the boxes of the widgets that need it and PaintBox redraws and
 * presents an area. A handler may rebuild the editor and so delete the widgets, which is why press
 * and release compare mRebuilds around the call.
 */
#include "graphics/IGraphicsCore.h"

#include <cstring>

#include "graphics/IBackgroundWidget.h"
#include "plug/IParamDef.h"
#include "plug/IPlugBase.h"

using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;

namespace zelk::graphics {

IGraphicsCore::IGraphicsCore(IPlugBase* plug, int width, int height, int framesPerSecond)
    : plug(plug),
      width(width),
      height(height),
      framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 24) {}

IGraphicsCore::~IGraphicsCore() { DeleteWidgets(); }

void IGraphicsCore::DeleteWidgets() {
  for (int i = widgets.Count() - 1; i >= 0; --i) delete widgets[i];
  widgets.Clear();
  // These lists hold widget indices, which mean nothing once the widgets are gone.
  for (std::vector<int>& bound : mWidgetsOfParam) bound.clear();
}

void IGraphicsCore::ResizeEditor(int w, int h) {
  width = w;
  height = h;
  // Capture and hover are indices into the old layout and must not outlive it.
  captureIndex = hoverIndex = lastX = lastY = -1;
  DeleteWidgets();
  // Lets a press or release in progress notice that its widget no longer exists.
  ++mRebuilds;
  if (plug) plug->UpdateEditorRect();
}

bool IGraphicsCore::IsOpen() { return NativeWindow() != nullptr; }

double IGraphicsCore::ScreenScale() { return 0.0; }

ILock* IGraphicsCore::WindowThreadLock() { return nullptr; }

// Call this before adding widgets: the background goes in at index 0 and moves the others up by
// one, while indices already returned by AddWidget or listed in mWidgetsOfParam are not adjusted.
void IGraphicsCore::SetBackground(int resourceId, const char* name) {
  const ISkinBitmap strip = LoadSkinBitmap(resourceId, name, 1);
  IWidget* background = new IBackgroundWidget(plug, strip);
  const int n = widgets.Count();
  if (!widgets.Resize(n + 1, false)) {
    delete background;
    return;
  }
  // Source and target overlap, so this has to be memmove.
  std::memmove(static_cast<void*>(widgets.Data() + 1), widgets.Data(), n * sizeof(IWidget*));
  widgets[0] = background;
}

bool IGraphicsCore::StrokeVertical(const IRgba& colour, int x, int yLow, int yHigh) {
  const IBlend replace{IBlend::BlendReplace, 1.0f};
  return StrokeLine(colour, static_cast<float>(x), static_cast<float>(yLow), static_cast<float>(x),
                    static_cast<float>(yHigh), &replace, false);
}

bool IGraphicsCore::StrokeHorizontal(const IRgba& colour, int y, int xLow, int xHigh) {
  const IBlend replace{IBlend::BlendReplace, 1.0f};
  return StrokeLine(colour, static_cast<float>(xLow), static_cast<float>(y),
                    static_cast<float>(xHigh), static_cast<float>(y), &replace, false);
}

// Takes ownership even on failure: a widget that cannot be added is deleted and -1 returned.
int IGraphicsCore::AddWidget(IWidget* widget) {
  if (!widgets.Add(widget)) {
    delete widget;
    return -1;
  }
  const int index = widgets.Count() - 1;
  if (widget->paramIndex >= 0) {
    const auto param = static_cast<std::size_t>(widget->paramIndex);
    // The table is indexed by parameter and grows on demand; parameter 5 on an empty table makes
    // six lists.
    if (param >= mWidgetsOfParam.size()) mWidgetsOfParam.resize(param + 1);
    mWidgetsOfParam[param].push_back(index);
  }
  return index;
}

IWidget* IGraphicsCore::WidgetAt(int index) const {
  return index >= 0 && index < widgets.Count() ? widgets[index] : nullptr;
}

void IGraphicsCore::FormatParamValue(const IParamDef& param, char* text) const {
  if (!plug) {
    param.FormatForHost(param.Value(), false, text);
    return;
  }
  // Holds the instance lock so that the value is read and formatted in one piece with respect to
  // other holders of that lock.
  ILockGuard guard(plug->InstanceLock());
  param.FormatForHost(param.Value(), false, text);
}

void IGraphicsCore::ParamChangedFromPlug(int paramIndex, double value, bool normalized) {
  // A plain value is converted to 0..1 through the parameter's definition first; without a
  // definition the change is dropped.
  if (!normalized) {
    const IParamDef* param = plug ? plug->ParamAt(paramIndex) : nullptr;
    if (!param) return;
    value = param->ToNormalized(value);
  }
  if (paramIndex < 0 || static_cast<std::size_t>(paramIndex) >= mWidgetsOfParam.size()) return;
  // Several widgets may show the same parameter, and each one gets the value.
  for (const int i : mWidgetsOfParam[static_cast<std::size_t>(paramIndex)]) {
    widgets[i]->SetFromPlug(value);
  }
}

void IGraphicsCore::PushWidgetValue(int widgetIndex, double normalized) {
  if (widgetIndex >= 0 && widgetIndex < widgets.Count())
    widgets[widgetIndex]->SetFromPlug(normalized);
}

void IGraphicsCore::DirtyAll() {
  for (int i = 0; i < widgets.Count(); ++i) widgets[i]->MarkDirty(false);
}

void IGraphicsCore::SetStrictPaint(bool strict) {
  strictPaint = strict;
  DirtyAll();
}

bool IGraphicsCore::GatherDirtyBox(IBox& box) {
  box = IBox{};
  bool any = false;
  for (int i = 0; i < widgets.Count(); ++i) {
    if (widgets[i]->NeedsPaint()) {
      box = IBox::Union(box, widgets[i]->box);
      any = true;
    }
  }
  return any;
}

bool IGraphicsCore::PaintBox(const IBox& box) {
  if (widgets.Count() == 0) return true;
  if (strictPaint) {
    PaintStrict(box);
  } else {
    PaintNonStrict();
  }
  return PresentBox(box);
}

void IGraphicsCore::PaintStrict(const IBox& box) {
  // Widgets can read the area being redrawn from paintBox while they paint.
  paintBox = box;
  for (int i = 0; i < widgets.Count(); ++i) {
    IWidget* w = widgets[i];
    if (!w->hidden && IBox::Intersects(box, w->box)) w->Paint(this);
    // Hidden widgets and those outside the box are marked clean as well, so the box must cover all
    // that needs painting, as the one from GatherDirtyBox does.
    w->MarkClean();
  }
}

void IGraphicsCore::PaintNonStrict() {
  // The background lies under everything, so when it needs paint the visible widgets above it are
  // redrawn too. PaintBox has already ruled out an empty list.
  if (widgets[0]->NeedsPaint()) {
    paintBox = widgets[0]->box;
    for (int i = 0; i < widgets.Count(); ++i) {
      IWidget* w = widgets[i];
      if (i == 0 || !w->hidden) {
        w->Paint(this);
        w->MarkClean();
      }
    }
    return;
  }
  for (int i = 1; i < widgets.Count(); ++i) {
    IWidget* dirtyWidget = widgets[i];
    if (!dirtyWidget->NeedsPaint()) continue;
    paintBox = dirtyWidget->box;
    // Redraws the whole stack touching this widget's box, bottom to top, so that what lies under
    // and over it stays in order.
    for (int j = 0; j < widgets.Count(); ++j) {
      IWidget* w = widgets[j];
      if (j == i || (!w->hidden && IBox::Intersects(w->box, paintBox))) w->Paint(this);
    }
    dirtyWidget->MarkClean();
  }
}

bool IGraphicsCore::BlitFrame(const ISkinBitmap& bitmap, const IBox& dest, int frame,
                              const IBlend* blend) {
  int srcY = 0;
  if (bitmap.frames > 1 && frame > 1) {
    // Frames count from 1: in a strip 400 high with four frames, frame 3 starts at 400 * 2 / 4 =
    // 200. Multiplying before dividing keeps uneven heights accurate; frame 2 of 2 in a height of
    // 101 starts at 51.
    srcY = static_cast<int>(static_cast<double>(bitmap.height) * (frame - 1) / bitmap.frames + 0.5);
  }
  return Blit(bitmap, dest, 0, srcY, blend);
}

int IGraphicsCore::WidgetIndexAt(int x, int y) {
  // A captured widget keeps the mouse even when the pointer has left its box.
  if (captureIndex >= 0) return captureIndex;
  for (int i = widgets.Count() - 1; i >= 0; --i) {
    IWidget* w = widgets[i];
    if (!w->hidden && !w->greyed && w->HitTest(x, y)) return i;
  }
  return -1;
}

void IGraphicsCore::ClearCapture() { captureIndex = lastX = lastY = -1; }

void IGraphicsCore::DispatchPress(int x, int y, const IMouseState& mouse) {
  // Without this, a leftover capture would be returned by WidgetIndexAt instead of the widget
  // under the pointer.
  ClearCapture();
  const int i = WidgetIndexAt(x, y);
  if (i < 0) return;
  captureIndex = i;
  lastX = x;
  lastY = y;
  const uint32_t rebuilds = mRebuilds;
  widgets[i]->PressAt(x, y, mouse);
  // After a rebuild, index i may name another widget or none, so the host edit is not begun.
  if (rebuilds != mRebuilds) return;
  const int param = widgets[i]->paramIndex;
  if (param >= 0 && plug) plug->BeginHostEdit(param);
}

void IGraphicsCore::DispatchRelease(int x, int y) {
  // Looked up before the capture is cleared, so the release reaches the widget that was pressed.
  const int i = WidgetIndexAt(x, y);
  ClearCapture();
  if (i < 0 || i >= widgets.Count()) return;
  const uint32_t rebuilds = mRebuilds;
  widgets[i]->ReleaseAt(x, y);
  if (rebuilds != mRebuilds) return;
  const int param = widgets[i]->paramIndex;
  if (param >= 0 && plug) plug->EndHostEdit(param);
}

void IGraphicsCore::DispatchDrag(int x, int y, const IMouseState& mouse) {
  if (captureIndex < 0 || (x == lastX && y == lastY)) return;
  const int dx = x - lastX;
  const int dy = y - lastY;
  // Stored before the call, so the next drag measures from here: moving from 10 to 13 gives dx 3.
  lastX = x;
  lastY = y;
  widgets[captureIndex]->DragTo(x, y, dx, dy, mouse);
}

bool IGraphicsCore::DispatchDoubleClick(int x, int y, const IMouseState& mouse) {
  ClearCapture();
  const int i = WidgetIndexAt(x, y);
  if (i < 0) return false;
  // A widget that treats a double click as a press is captured like one, and true tells the caller
  // so.
  if (widgets[i]->doubleClickAsPress) {
    captureIndex = i;
    lastX = x;
    lastY = y;
    widgets[i]->PressAt(x, y, mouse);
    return true;
  }
  widgets[i]->DoubleClickAt(x, y, mouse);
  return false;
}

void IGraphicsCore::DispatchWheel(int x, int y, const IMouseState& mouse, int steps) {
  const int i = WidgetIndexAt(x, y);
  if (i >= 0) widgets[i]->WheelAt(x, y, mouse, steps);
}

bool IGraphicsCore::DispatchHover(int x, int y, const IMouseState& mouse) {
  if (!hoverEnabled) return false;
  const int i = WidgetIndexAt(x, y);
  // The result says whether hovering is enabled, not whether a widget was hit.
  if (i < 0) return true;
  lastX = x;
  lastY = y;
  widgets[i]->HoverAt(x, y, mouse);
  // The previous widget hears of the end after the new one has been told; its index is checked
  // against the current count first.
  if (hoverIndex >= 0 && hoverIndex != i && hoverIndex < widgets.Count())
    widgets[hoverIndex]->HoverEnd();
  hoverIndex = i;
  return true;
}

void IGraphicsCore::DispatchLeave() {
  for (int i = 0; i < widgets.Count(); ++i) widgets[i]->HoverEnd();
  hoverIndex = -1;
}

int IGraphicsCore::Width() const { return width; }

int IGraphicsCore::Height() const { return height; }

}  // namespace zelk::graphics
