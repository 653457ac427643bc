/*
 * Opens its own X connection, maps a plain window on it and injects pointer input through XTest.
 * Each input is flushed with XSync and followed by a 20 ms pause. If the display can't be opened,
 * the window stays 0 and the pointer calls must not be used.
 */
#include "tests/support/HostWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace zelk {

HostWindow::HostWindow(const XvfbServer& server, int width, int height) {
  mDisplay = XOpenDisplay(server.DisplayName().c_str());
  if (!mDisplay) return;
  mWindow =
      XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, width, height, 0, 0, 0);
  XMapWindow(mDisplay, mWindow);
  // Waits until the server has handled the requests, so other connections can already use the
  // window id.
  XSync(mDisplay, False);
}

HostWindow::~HostWindow() {
  if (!mDisplay) return;
  XDestroyWindow(mDisplay, mWindow);
  XCloseDisplay(mDisplay);
}

void* HostWindow::Parent() const {
  // The pointer carries the window id itself and must not be dereferenced.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow));
}

// Each action waits a little, so the editor's thread has seen it before the next.
void HostWindow::MoveTo(int x, int y) {
  XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
  XSync(mDisplay, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void HostWindow::Button(bool down) {
  XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
  XSync(mDisplay, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void HostWindow::Click(int x, int y) {
  MoveTo(x, y);
  Button(true);
  Button(false);
}

}  // namespace zelk
