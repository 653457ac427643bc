#pragma once

#include <string>
#include <sys/types.h>

namespace zelk {

// A private Xvfb for the tests, on a display number the server picks itself (-displayfd), so
// parallel test processes never collide. DISPLAY is pointed at it while it runs.
class XvfbServer {
public:
  // screen: width x height x depth of screen 0.
  explicit XvfbServer(const char* screen = "640x480x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Running() const { return mPid > 0 && !mDisplay.empty(); }
  const std::string& DisplayName() const { return mDisplay; }
  // Why the server is not running, for the skip message.
  const std::string& Problem() const { return mProblem; }

private:
  pid_t mPid = -1;
  std::string mDisplay;
  std::string mProblem;
};

}  // namespace zelk
