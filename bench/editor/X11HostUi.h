#pragma once

#include "bench/editor/HostUi.h"
#include "tools/render/host/VstPlugin.h"

struct _XDisplay;

namespace zelk {

// The host's side on X11: a top-level window on the display DISPLAY names, the editor opened
// in it as a child, the pointer driven with XTest. The host window selects no events, so its
// event loop only waits. Throws std::runtime_error when there is no display or no XTest.
class X11HostUi : public HostUi {
public:
  explicit X11HostUi(zelk::render::VstPlugin& plugin);
  ~X11HostUi() override;
  X11HostUi(const X11HostUi&) = delete;
  X11HostUi& operator=(const X11HostUi&) = delete;

  bool SizeWindow() override;
  bool OpenEditor() override;
  void CloseEditor() override;
  void IdleEditor() override;
  void WaitUntil(int64_t until) override;
  void MovePointer(int x, int y) override;
  void PressButton() override;
  void ReleaseButton() override;

private:
  void Button(bool down);

  zelk::render::VstPlugin& mPlugin;
  _XDisplay* mDisplay = nullptr;
  unsigned long mWindow = 0;
  int mOriginX = 0;  // the host window's place on the screen, where XTest moves the pointer
  int mOriginY = 0;
};

}  // namespace zelk
