#pragma once

#include <atomic>
#include <cstdint>

#include "graphics/IBlend.h"
#include "graphics/IBox.h"
#include "graphics/IMouseState.h"

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::graphics {

class IGraphicsCore;

// Base of every editor control. The widget shows a normalised value, may be bound to one
// plug-in parameter and reacts to the mouse through the core's dispatch. value, defaultValue,
// dirty and repaintPending are also written from the host's and the audio thread (under the
// plug-in lock) while the editor thread reads them, hence atomic.
class IWidget {
public:
  IWidget(plug::IPlugBase* plug, const IBox& box, int paramIndex, IBlend blend);
  virtual ~IWidget();
  IWidget(const IWidget&) = delete;
  IWidget& operator=(const IWidget&) = delete;

  // Base: a right-button press asks for a typed value.
  virtual void PressAt(int x, int y, const IMouseState& mouse);
  virtual void ReleaseAt(int x, int y);
  virtual void DragTo(int x, int y, int dx, int dy, const IMouseState& mouse);
  // Base: restores the first value the plug-in side gave the widget.
  virtual void DoubleClickAt(int x, int y, const IMouseState& mouse);
  // Base: 0.01 per step, 0.001 with control or shift.
  virtual void WheelAt(int x, int y, const IMouseState& mouse, int steps);
  virtual void HoverAt(int x, int y, const IMouseState& mouse);
  virtual void HoverEnd();
  virtual bool Paint(IGraphicsCore* core) = 0;
  virtual void SetFromPlug(double normalized);
  virtual void SetHidden(bool hide);
  virtual void SetGreyed(bool grey);
  virtual bool HitTest(int x, int y);
  // Clamps the value and marks the widget for painting; push also sends it to the plug-in.
  virtual void MarkDirty(bool push);
  virtual void MarkClean();
  virtual bool NeedsPaint();

  // A value typed by the user; pushed to the plug-in when it differs.
  virtual void SetFromUser(double normalized);
  // Opens the text-entry popup for the bound parameter, if any.
  void AskForValue();

  plug::IPlugBase* plug;
  IBox box;
  IBox hitBox;
  int32_t paramIndex;
  std::atomic<double> value{0.0};
  std::atomic<double> defaultValue{-1.0};
  double clampLow = 0.0;
  double clampHigh = 1.0;
  std::atomic<bool> dirty{true};
  bool hidden = false;
  bool greyed = false;
  std::atomic<bool> repaintPending{false};
  bool noPrompt = false;
  bool doubleClickAsPress = false;
  IBlend blend;
};

}  // namespace zelk::graphics
