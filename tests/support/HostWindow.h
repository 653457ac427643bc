#pragma once

#include "tests/support/XvfbServer.h"

struct _XDisplay;

namespace zelk {

// A host's top-level window at the root's origin on a test X server, on a display connection
// of its own, and the pointer driven there with XTest (root coordinates, which are the
// window's).
class HostWindow {
public:
  HostWindow(const XvfbServer& server, int width, int height);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  bool Open() const { return mDisplay != nullptr; }
  _XDisplay* Display() const { return mDisplay; }
  unsigned long Window() const { return mWindow; }
  // The id as the editors take their parent window.
  void* Parent() const;

  void MoveTo(int x, int y);
  void Button(bool down);
  void Click(int x, int y);

private:
  _XDisplay* mDisplay = nullptr;
  unsigned long mWindow = 0;
};

}  // namespace zelk
