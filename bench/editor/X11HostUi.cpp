/*
 * Gives a plug-in's editor an X11 window to open in and feeds it synthetic mouse input. Editor
 * calls go to the plug-in as VST dispatches, pointer calls to the X server through XTest.
 * SizeWindow links the two: it records the window's origin on the screen, which MovePointer adds
 * to its coordinates, so it has to run before the pointer is aimed.
 */
#include "bench/editor/X11HostUi.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/editor/MonotonicClock.h"
// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zelk {

X11HostUi::X11HostUi(zelk::render::VstPlugin& plugin) : mPlugin(plugin) {
  mDisplay = XOpenDisplay(nullptr);
  if (mDisplay == nullptr) {
    const char* name = std::getenv("DISPLAY");
    throw std::runtime_error(std::string("cannot open the X display '") + (name ? name : "") + "'");
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
    // The destructor does not run when the constructor throws, so the connection is closed by hand
    // here.
    XCloseDisplay(mDisplay);
    throw std::runtime_error("the X server has no XTest extension");
  }
  const int screen = DefaultScreen(mDisplay);
  mWindow = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(mDisplay, mWindow);
  // Out of the way until the drag, so no hover reaches the editor before it.
  XTestFakeMotionEvent(mDisplay, screen, DisplayWidth(mDisplay, screen) - 1,
                       DisplayHeight(mDisplay, screen) - 1, CurrentTime);
  XSync(mDisplay, False);
}

X11HostUi::~X11HostUi() {
  XDestroyWindow(mDisplay, mWindow);
  XCloseDisplay(mDisplay);
}

bool X11HostUi::SizeWindow() {
  ERect* rect = nullptr;
  if (mPlugin.Dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr) return false;
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(rect->right - rect->left),
                static_cast<unsigned>(rect->bottom - rect->top));
  Window child = 0;
  // Finds the window's corner (0, 0) in root coordinates: with the window at (100, 50),
  // MovePointer(10, 20) aims at (110, 70).
  XTranslateCoordinates(mDisplay, mWindow, DefaultRootWindow(mDisplay), 0, 0, &mOriginX, &mOriginY,
                        &child);
  XSync(mDisplay, False);
  return true;
}

// The window's ID itself travels in the pointer argument, not the address of a variable holding
// it. Only a reply of exactly 1 counts as open.
bool X11HostUi::OpenEditor() {
  return mPlugin.Dispatch(effEditOpen, 0, 0,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow))) == 1;
}

void X11HostUi::CloseEditor() { mPlugin.Dispatch(effEditClose); }

void X11HostUi::IdleEditor() { mPlugin.Dispatch(effEditIdle); }

void X11HostUi::WaitUntil(int64_t until) { MonotonicClock::SleepUntil(until); }

void X11HostUi::MovePointer(int x, int y) {
  // Screen -1 stands for the screen the pointer is already on.
  XTestFakeMotionEvent(mDisplay, -1, mOriginX + x, mOriginY + y, CurrentTime);
  XFlush(mDisplay);
}

void X11HostUi::PressButton() { Button(true); }

void X11HostUi::ReleaseButton() { Button(false); }

void X11HostUi::Button(bool down) {
  XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
  XFlush(mDisplay);
}

}  // namespace zelk
