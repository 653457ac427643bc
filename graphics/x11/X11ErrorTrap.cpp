/*
 * Sorts X errors by connection: one on an attached display is stored in that display's entry and
 * goes no further, and one on another display is passed to the handler that was installed before.
 * A connection is covered from Attach to Detach, and TakeError reads and clears its stored code in
 * between. One mutex guards the table, since editor windows run on threads of their own.
 */
#include "graphics/x11/X11ErrorTrap.h"

#include <mutex>
#include <vector>

namespace zelk::graphics {

namespace {

struct Entry {
  Display* display;
  int error;
};

std::mutex gMutex;
std::vector<Entry> gEntries;
XErrorHandler gPrevious = nullptr;

int Handler(Display* display, XErrorEvent* event) {
  {
    // The scope closes before the forwarding call below, so the previous handler runs without the
    // mutex.
    std::lock_guard<std::mutex> guard(gMutex);
    for (Entry& e : gEntries) {
      if (e.display == display) {
        e.error = event->error_code;
        return 0;
      }
    }
  }
  return gPrevious ? gPrevious(display, event) : 0;
}

}  // namespace

void X11ErrorTrap::Attach(Display* display) {
  std::lock_guard<std::mutex> guard(gMutex);
  if (gEntries.empty()) gPrevious = XSetErrorHandler(Handler);
  gEntries.push_back(Entry{display, 0});
}

void X11ErrorTrap::Detach(Display* display) {
  std::lock_guard<std::mutex> guard(gMutex);
  for (auto it = gEntries.begin(); it != gEntries.end(); ++it) {
    if (it->display == display) {
      gEntries.erase(it);
      break;
    }
  }
  if (!gEntries.empty()) return;
  // Put the previous handler back unless someone replaced ours in the meantime.
  const XErrorHandler current = XSetErrorHandler(gPrevious);
  if (current != Handler) XSetErrorHandler(current);
  gPrevious = nullptr;
}

int X11ErrorTrap::TakeError(Display* display) {
  std::lock_guard<std::mutex> guard(gMutex);
  for (Entry& e : gEntries) {
    if (e.display == display) {
      const int error = e.error;
      e.error = 0;
      return error;
    }
  }
  return 0;
}

int X11ErrorTrap::OpenCount() {
  std::lock_guard<std::mutex> guard(gMutex);
  return static_cast<int>(gEntries.size());
}

}  // namespace zelk::graphics
