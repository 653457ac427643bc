#pragma once

#include <X11/Xlib.h>

namespace zelk::graphics {

// Keeps X errors on the editors' own display connections from reaching Xlib's default handler,
// which would end the host process (a host may destroy its window before closing the editor).
// The handler is installed with the first attached connection and the previous one restored
// with the last; errors on any other connection go on to the previous handler.
class X11ErrorTrap {
public:
  static void Attach(Display* display);
  static void Detach(Display* display);
  // The last error code seen on the connection since the previous call, 0 for none.
  static int TakeError(Display* display);
  // Connections attached now: the count of open editor windows in the process.
  static int OpenCount();
};

}  // namespace zelk::graphics
