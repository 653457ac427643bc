#pragma once

#include <windows.h>

#include "bench/editor/HostUi.h"
#include "plug/VstAbi.h"

namespace zelk {

// The host's side on Win32: a top-level frame window the editor opens in as a child, a message
// loop on this thread (where the editor's window procedure and timer run), and the drag as
// mouse messages posted to the editor window, as the Windows tests drive it.
class Win32HostUi : public HostUi {
public:
  explicit Win32HostUi(AEffect* effect);
  ~Win32HostUi() override;
  Win32HostUi(const Win32HostUi&) = delete;
  Win32HostUi& operator=(const Win32HostUi&) = delete;

  bool Ready() const { return mFrame != nullptr; }

  bool SizeWindow() override;
  bool OpenEditor() override;
  void CloseEditor() override;
  void IdleEditor() override;
  void WaitUntil(int64_t until) override;
  void MovePointer(int x, int y) override;
  void PressButton() override;
  void ReleaseButton() override;

private:
  void Post(UINT message, WPARAM keys);

  AEffect* mEffect;
  HWND mFrame = nullptr;
  HWND mEditor = nullptr;
  int mX = 0;
  int mY = 0;
  bool mPressed = false;
};

}  // namespace zelk
