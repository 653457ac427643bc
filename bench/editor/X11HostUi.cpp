#include "bench/editor/X11HostUi.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/editor/MonotonicClock.h"
// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

X11HostUi::X11HostUi(zelk::render::VstPlugin& plugin) : plugin_(plugin) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const char* name = std::getenv("DISPLAY");
    throw std::runtime_error(std::string("cannot open the X display '") + (name ? name : "") + "'");
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTest extension");
  }
  const int screen = DefaultScreen(display_);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(display_, window_);
  // Out of the way until the drag, so no hover reaches the editor before it.
  XTestFakeMotionEvent(display_, screen, DisplayWidth(display_, screen) - 1,
                       DisplayHeight(display_, screen) - 1, CurrentTime);
  XSync(display_, False);
}

X11HostUi::~X11HostUi() {
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool X11HostUi::SizeWindow() {
  ERect* rect = nullptr;
  if (plugin_.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr) return false;
  XResizeWindow(display_, window_, static_cast<unsigned>(rect->right - rect->left),
                static_cast<unsigned>(rect->bottom - rect->top));
  Window child = 0;
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &originX_,
                        &originY_, &child);
  XSync(display_, False);
  return true;
}

bool X11HostUi::OpenEditor() {
  return plugin_.Dispatch(effEditOpen, 0, 0,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(window_))) == 1;
}

void X11HostUi::CloseEditor() { plugin_.Dispatch(effEditClose); }

void X11HostUi::IdleEditor() { plugin_.Dispatch(effEditIdle); }

void X11HostUi::WaitUntil(int64_t until) { MonotonicClock::SleepUntil(until); }

void X11HostUi::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, -1, originX_ + x, originY_ + y, CurrentTime);
  XFlush(display_);
}

void X11HostUi::PressButton() { Button(true); }

void X11HostUi::ReleaseButton() { Button(false); }

void X11HostUi::Button(bool down) {
  XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
  XFlush(display_);
}
