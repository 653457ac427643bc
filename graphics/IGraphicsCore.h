#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/IBlend.h"
#include "graphics/IBox.h"
#include "graphics/IMouseState.h"
#include "graphics/IRgba.h"
#include "graphics/ISkinBitmap.h"
#include "graphics/ISkinWorkshop.h"
#include "graphics/ITextStyle.h"
#include "graphics/IWidget.h"
#include "plug/HeapBuffer.h"

namespace zelk::platform {
class ILock;
}  // namespace zelk::platform

namespace zelk::plug {
class IParamDef;
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::graphics {

// The platform-neutral half of the editor: the widget list in painting order, dirty tracking
// and the paint pass, mouse dispatch to the widget under the pointer, and the two-way binding
// of widgets to plug-in parameters. Drawing, bitmaps and the window are supplied by the
// classes derived from it.
class IGraphicsCore : public zelk::graphics::ISkinWorkshop {
public:
  IGraphicsCore(plug::IPlugBase* plug, int width, int height, int framesPerSecond);
  IGraphicsCore(const IGraphicsCore&) = delete;
  IGraphicsCore& operator=(const IGraphicsCore&) = delete;

  // --- Virtual operations, in slot order. A null blend means alpha blending at weight 1.
  virtual void PrepareSurface() = 0;
  virtual bool PresentBox(const IBox& box) = 0;
  virtual bool Blit(const ISkinBitmap& bitmap, const IBox& dest, int srcX, int srcY,
                    const IBlend* blend = nullptr) = 0;
  virtual bool BlitRotated(const ISkinBitmap& bitmap, int centreX, int centreY, double angle,
                           int yOffset, const IBlend* blend = nullptr) = 0;
  virtual bool BlitRotatedMasked(const ISkinBitmap& base, const ISkinBitmap& mask,
                                 const ISkinBitmap& top, int x, int y, double angleDegrees,
                                 const IBlend* blend = nullptr) = 0;
  virtual bool PlotPoint(const IRgba& colour, float x, float y, const IBlend* blend = nullptr,
                         bool antiAlias = false) = 0;
  virtual bool StorePixel(const IRgba& colour, int x, int y) = 0;
  virtual bool StrokeLine(const IRgba& colour, float x1, float y1, float x2, float y2,
                          const IBlend* blend = nullptr, bool antiAlias = false) = 0;
  virtual bool StrokeArc(const IRgba& colour, float centreX, float centreY, float radius,
                         float startAngle, float endAngle, const IBlend* blend = nullptr,
                         bool antiAlias = false) = 0;
  virtual bool StrokeCircle(const IRgba& colour, float centreX, float centreY, float radius,
                            const IBlend* blend = nullptr, bool antiAlias = false) = 0;
  virtual bool FillBox(const IRgba& colour, const IBox& box, const IBlend* blend = nullptr) = 0;
  virtual bool DrawLabel(const ITextStyle& style, const char* text, const IBox& box) = 0;
  virtual IRgba ReadPixel(int x, int y) = 0;
  virtual uint32_t* SurfacePixels() = 0;
  // Deletes every widget; the caller adds the new layout afterwards.
  virtual void ResizeEditor(int width, int height);
  virtual bool IsOpen();
  virtual void OpenValueEditor(IWidget* widget, plug::IParamDef* param) = 0;
  virtual void HostExeFolder(std::string& out) = 0;
  virtual void ModuleFolder(std::string& out) = 0;
  // action 1 saves, anything else opens.
  virtual void AskForFile(std::string& out, int action, const char* initialFolder) = 0;
  virtual bool AskForColour(IRgba& colour, const char* title) = 0;
  virtual bool OpenDocument(const char* target, const char* title, const char* confirmText,
                            const char* failureText) = 0;
  virtual void* OpenEditor(void* parentWindow) = 0;  // returns the window or null
  virtual void CloseEditor() = 0;
  virtual void* NativeWindow() = 0;
  virtual ~IGraphicsCore();
  // Puts an unbound full-size picture under every other widget.
  virtual void SetBackground(int resourceId, const char* name);
  virtual bool StrokeVertical(const IRgba& colour, int x, int yLow, int yHigh);
  virtual bool StrokeHorizontal(const IRgba& colour, int y, int xLow, int xHigh);
  virtual void ReleaseSkinBitmap(const ISkinBitmap& bitmap) = 0;
  // The screen's scale factor as the desktop states it (2 for 200 %); 0 when it states none.
  virtual double ScreenScale();
  // The lock a window with a thread of its own holds while that thread paints and handles the
  // mouse; another thread that replaces the widgets takes it first. Null for a window served by
  // the host's thread.
  virtual platform::ILock* WindowThreadLock();

  // The factor of the view shown: 1, or 2 for a view of the skin drawn at twice the size. The
  // text-entry popup scales with it.
  void SetViewFactor(int factor) { mViewFactor = factor > 1 ? factor : 1; }
  int ViewFactor() const { return mViewFactor; }

  // --- Widgets and parameter binding.
  // The core owns the widget from here on; returns its index.
  int AddWidget(IWidget* widget);
  int NWidgets() const { return widgets.Count(); }
  IWidget* WidgetAt(int index) const;
  void ParamChangedFromPlug(int paramIndex, double value, bool normalized);
  void PushWidgetValue(int widgetIndex, double normalized);
  void DirtyAll();
  void SetStrictPaint(bool strict);

  // --- Paint pass.
  bool GatherDirtyBox(IBox& box);
  bool PaintBox(const IBox& box);
  bool BlitFrame(const ISkinBitmap& bitmap, const IBox& dest, int frame,
                 const IBlend* blend = nullptr);

  // --- Mouse dispatch, in editor pixels.
  int WidgetIndexAt(int x, int y);
  void DispatchPress(int x, int y, const IMouseState& mouse);
  void DispatchRelease(int x, int y);
  void DispatchDrag(int x, int y, const IMouseState& mouse);
  // True when the window should capture the mouse.
  bool DispatchDoubleClick(int x, int y, const IMouseState& mouse);
  void DispatchWheel(int x, int y, const IMouseState& mouse, int steps);
  // True when the window should ask for a leave notification.
  bool DispatchHover(int x, int y, const IMouseState& mouse);
  void DispatchLeave();
  // Forgets the captured widget and the last pointer position.
  void ClearCapture();

  int Width() const;
  int Height() const;
  int FramesPerSecond() const { return framesPerSecond; }
  plug::IPlugBase* Plug() const { return plug; }
  int CaptureIndex() const { return captureIndex; }
  int HoverIndex() const { return hoverIndex; }
  bool StrictPaint() const { return strictPaint; }
  void SetHoverEnabled(bool enabled) { hoverEnabled = enabled; }

protected:
  // The parameter's value as the host is shown it, read under the instance lock under which
  // the host's and the audio thread write it.
  void FormatParamValue(const plug::IParamDef& param, char* text) const;

  plug::HeapArray<IWidget*> widgets{4096};
  plug::IPlugBase* plug;
  IBox paintBox;
  int32_t width;
  int32_t height;
  int32_t framesPerSecond;
  int32_t captureIndex = -1;
  int32_t hoverIndex = -1;
  int32_t lastX = 0;
  int32_t lastY = 0;
  bool hoverEnabled = false;
  bool strictPaint = true;
  int32_t mViewFactor = 1;

private:
  void DeleteWidgets();
  void PaintStrict(const IBox& box);
  void PaintNonStrict();

  // Counts widget-list rebuilds, so a dispatch can tell that its widget was deleted under it.
  uint32_t mRebuilds = 0;
  // The widgets bound to each parameter, in list order: a parameter change (automation, every
  // value of a program being loaded) visits only its own widgets. Built as widgets are added.
  std::vector<std::vector<int>> mWidgetsOfParam;
};

}  // namespace zelk::graphics
