#pragma once

#include <cstdint>

namespace zelk {

// What a host does on its UI thread, on the window system at hand (X11 or Win32). Pointer
// positions are in the editor window's pixels.
class HostUi {
public:
  virtual ~HostUi() = default;

  // effEditGetRect and the host's window sized to it; false when the plug-in gives no size.
  virtual bool SizeWindow() = 0;
  // effEditOpen in the host's window; false when refused.
  virtual bool OpenEditor() = 0;
  virtual void CloseEditor() = 0;  // effEditClose
  virtual void IdleEditor() = 0;   // effEditIdle
  // Serves the window system as the host's event loop does, until the monotonic time until.
  virtual void WaitUntil(int64_t until) = 0;
  virtual void MovePointer(int x, int y) = 0;
  virtual void PressButton() = 0;  // left button, where the pointer is
  virtual void ReleaseButton() = 0;
};

}  // namespace zelk
