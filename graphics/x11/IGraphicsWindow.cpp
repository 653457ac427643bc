/*
 * Runs the editor as an X11 child of the host's window, with its own display connection and event
 * thread. OpenEditor builds the window, presenter and wake pipe, then starts RunEvents, which
 * sleeps on the connection and the pipe, takes the window lock, dispatches input, runs the frame
 * timer and paints. Event handlers collect damage in mInvalid and record the popup's outcome in
 * popupState, on which Tick later acts. CloseEditor raises mStop, wakes and joins the thread, then
 * Teardown frees the X resources. A handler may close the editor itself, so the loop tests mStop
 * again after dispatching.
 */
#include "graphics/x11/IGraphicsWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/ITypedValue.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPng.h"
#include "graphics/kit/KitSurfaceBitmap.h"
#include "graphics/x11/DocumentOpener.h"
#include "graphics/x11/X11ErrorTrap.h"
#include "graphics/x11/X11Popup.h"
#include "graphics/x11/X11Presenter.h"
#include "plug/IParamDef.h"
#include "plug/IPlugBase.h"
#ifdef ZELK_EMBEDDED_RESOURCES
#include "resources/EmbeddedResources.h"
#endif

using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;

namespace zelk::graphics {

namespace {

constexpr long kWindowEvents =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask;

// X gives the button state from just before the event, so a press does not yet contain its own
// button; the ButtonPress code adds it.
IMouseState MouseState(unsigned state) {
  IMouseState m;
  m.left = (state & Button1Mask) != 0;
  m.right = (state & Button3Mask) != 0;
  m.shift = (state & ShiftMask) != 0;
  m.control = (state & ControlMask) != 0;
  m.alt = (state & Mod1Mask) != 0;
  return m;
}

// out = the path up to and including its last separator; empty when there is none or the path
// ends with one.
void FolderOf(const char* path, std::string& out) {
  out.clear();
  if (!path || !*path) return;
  const char* slash = std::strrchr(path, '/');
  if (!slash || slash[1] == '\0') return;
  out.assign(path, static_cast<std::size_t>(slash - path + 1));
}

bool HasWmState(Display* display, Window w) {
  const Atom wmState = XInternAtom(display, "WM_STATE", True);
  if (wmState == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  // A length of 0 asks for no data, just the type, which stays None when the property is absent.
  if (XGetWindowProperty(display, w, wmState, 0, 0, False, AnyPropertyType, &type, &format, &items,
                         &remaining, &data) != Success) {
    return false;
  }
  if (data) XFree(data);
  return type != None;
}

// A top-level window is a child of the root, or one a window manager has framed (WM_STATE).
bool IsChildWindow(Display* display, Window w, Window* parentOut) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  *parentOut = parent;
  return parent != 0 && parent != root && !HasWmState(display, w);
}

bool WindowSize(Display* display, Window w, unsigned* width, unsigned* height) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned border = 0, depth = 0;
  return XGetGeometry(display, w, &root, &x, &y, width, height, &border, &depth) != 0;
}

void GrowWindow(Display* display, Window w, unsigned width, unsigned height, int dw, int dh) {
  // Signed arithmetic keeps a shrink from wrapping, and the floor of 1 is there because X rejects
  // an empty window: width 300 with dw -400 gives -100, which becomes 1.
  const long newWidth = static_cast<long>(width) + dw, newHeight = static_cast<long>(height) + dh;
  XResizeWindow(display, w, static_cast<unsigned>(newWidth > 1 ? newWidth : 1),
                static_cast<unsigned>(newHeight > 1 ? newHeight : 1));
}

// Tries the style's face, then helvetica, then the server's "fixed" font, and returns null when
// none loads. Dashes and wildcards in the face become spaces, because they would change the
// meaning of the font name pattern.
XFontStruct* LoadLabelFont(Display* display, const ITextStyle& style) {
  std::string face = style.font;
  for (char& c : face) {
    if (c == '-' || c == '*' || c == '?') c = ' ';
  }
  const char* weight = style.style == ITextStyle::kBold ? "bold" : "medium";
  const char* slant = style.style == ITextStyle::kItalic ? "i" : "r";
  for (const std::string& family : {face, std::string("helvetica")}) {
    char name[160];
    std::snprintf(name, sizeof name, "-*-%s-%s-%s-normal--%d-*-*-*-*-*-iso8859-1", family.c_str(),
                  weight, slant, style.size);
    if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
  }
  return XLoadQueryFont(display, "fixed");
}

// The leading number of a text, or 0 when it does not start with one above 0.
double PositiveNumber(const char* text) {
  if (!text) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // The bounds also drop infinity and NaN. Trailing text is ignored, so "1.5x" gives 1.5.
  return end != text && v > 0.0 && v < 1e6 ? v : 0.0;
}

// Xft.dpi from the server's resource string, or 0.
double XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 0.0;
  static constexpr char kKey[] = "Xft.dpi:";
  for (const char* line = resources; line && *line;) {
    if (std::strncmp(line, kKey, sizeof kKey - 1) == 0)
      return PositiveNumber(line + sizeof kKey - 1);
    line = std::strchr(line, '\n');
    if (line) ++line;
  }
  return 0.0;
}

}  // namespace

IGraphicsWindow::IGraphicsWindow(IPlugBase* plug, int width, int height, int framesPerSecond)
    : IGraphicsLice(plug, width, height, framesPerSecond) {}

IGraphicsWindow::~IGraphicsWindow() {
  CloseEditor();
  if (mThread.joinable()) mThread.join();
}

int IGraphicsWindow::TimerInterval() const {
  return static_cast<int>(1000.0 / static_cast<double>(framesPerSecond));
}

bool IGraphicsWindow::IsOpen() { return window != 0; }

void* IGraphicsWindow::NativeWindow() {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

// A null parent is refused before anything changes. Past that point an open editor is closed
// first, so a later failure leaves no editor at all.
void* IGraphicsWindow::OpenEditor(void* parentWindow) {
  const auto parent = static_cast<Window>(reinterpret_cast<uintptr_t>(parentWindow));
  if (!parent) return nullptr;
  int x = 0, y = 0;
  unsigned w = static_cast<unsigned>(width > 1 ? width : 1);
  unsigned h = static_cast<unsigned>(height > 1 ? height : 1);
  if (window) {
    // The new window takes the old one's place and size, seen from the new parent.
    {
      ILockGuard guard(WindowLock());
      Window child = 0;
      XTranslateCoordinates(mDisplay, window, parent, 0, 0, &x, &y, &child);
      WindowSize(mDisplay, window, &w, &h);
    }
    CloseEditor();
  }
  // Assigning to a joinable std::thread would end the process, so a thread that closed the editor
  // from its own handler is collected first.
  if (mThread.joinable()) mThread.join();

  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  X11ErrorTrap::Attach(display);
  XWindowAttributes parentInfo{};
  const bool parentOk = XGetWindowAttributes(display, parent, &parentInfo) != 0 &&
                        X11ErrorTrap::TakeError(display) == 0;
  Window created = 0;
  if (parentOk && X11Presenter::Supports(parentInfo.visual, parentInfo.depth)) {
    XSetWindowAttributes attributes{};
    // Without a background the server does not clear exposed areas, so no blank flash comes before
    // the paint.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.event_mask = kWindowEvents;
    created =
        XCreateWindow(display, parent, x, y, w, h, 0, parentInfo.depth, InputOutput,
                      parentInfo.visual, CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
    XMapWindow(display, created);
    // Errors arrive asynchronously; the sync makes the server answer for the create and the map
    // before TakeError looks.
    XSync(display, False);
    if (X11ErrorTrap::TakeError(display) != 0) created = 0;
  }
  // Non-blocking ends let the event thread drain the pipe until a read fails, and keep Wake from
  // waiting on a full pipe.
  if (!created || pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0) {
    if (created) XDestroyWindow(display, created);
    X11ErrorTrap::Detach(display);
    XCloseDisplay(display);
    mWake[0] = mWake[1] = -1;
    return nullptr;
  }
  mDisplay = display;
  window = created;
  mParent = parent;
  mVisual = parentInfo.visual;
  mDepth = parentInfo.depth;
  mGc = XCreateGC(display, created, 0, nullptr);
  mPresenter = new X11Presenter(display, parentInfo.visual, mDepth);
  mInvalid = IBox{};
  mCaptured = mTrackLeave = mLastPressValid = false;
  mStop = false;
  mPaintRequested = false;
  DirtyAll();
  mThread = std::thread(&IGraphicsWindow::RunEvents, this);
  return NativeWindow();
}

void IGraphicsWindow::CloseEditor() {
  if (!window) return;
  // Raised before Wake, so the woken loop sees it and ends. Teardown comes after the join because
  // it closes the connection and the pipe that the loop uses.
  mStop = true;
  // Closed from a widget on the event thread itself: that thread ends after this handler, and
  // the next OpenEditor or the destructor collects it.
  if (std::this_thread::get_id() != mThread.get_id()) {
    Wake();
    if (mThread.joinable()) mThread.join();
  }
  Teardown();
}

// Runs with the event thread joined, or on that thread itself. Objects made on the connection go
// before it closes. Setting window to 0 marks the editor as closed; mThread is not touched and may
// still need a join.
void IGraphicsWindow::Teardown() {
  DestroyPopup();
  if (mLabelFont) XFreeFont(mDisplay, static_cast<XFontStruct*>(mLabelFont));
  mLabelFont = nullptr;
  fontMade = false;
  delete mPresenter;
  mPresenter = nullptr;
  XFreeGC(mDisplay, mGc);
  mGc = nullptr;
  XDestroyWindow(mDisplay, window);
  XSync(mDisplay, False);
  X11ErrorTrap::Detach(mDisplay);
  XCloseDisplay(mDisplay);
  mDisplay = nullptr;
  window = 0;
  mParent = 0;
  close(mWake[0]);
  close(mWake[1]);
  mWake[0] = mWake[1] = -1;
  mCaptured = mTrackLeave = false;
}

void IGraphicsWindow::Wake() {
  if (mWake[1] < 0) return;
  const char byte = 1;
  (void)!write(mWake[1], &byte, 1);
}

// Gives up once the window is told to stop, so a thread that closes the editor while it holds
// the window lock is not kept waiting.
bool IGraphicsWindow::TakeWindowLock() {
  ILock& guard = WindowLock();
  while (!guard.TryLock()) {
    if (mStop) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // The stop may have come while waiting. Giving the lock back keeps the rule that true means held
  // and false means not held.
  if (mStop) {
    guard.Unlock();
    return false;
  }
  return true;
}

// One round waits for input, a wake byte or the next tick, then works under the window lock:
// events, timer, requested paint, events again. Each of these steps tests mStop first, because a
// handler that closed the editor has already closed the connection and set mDisplay to null.
void IGraphicsWindow::RunEvents() {
  using Clock = std::chrono::steady_clock;
  const auto interval = std::chrono::milliseconds(TimerInterval() > 0 ? TimerInterval() : 1);
  auto next = Clock::now() + interval;
  const int fd = ConnectionNumber(mDisplay);
  const int wake = mWake[0];
  while (!mStop) {
    const auto now = Clock::now();
    // Rounded up: with 0.4 ms left, a timeout of 0 would spin until the tick is due, so poll gets
    // 1.
    const auto wait = next > now ? std::chrono::ceil<std::chrono::milliseconds>(next - now)
                                 : std::chrono::milliseconds(0);
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    poll(fds, 2, static_cast<int>(wait.count()));
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(wake, drain, sizeof drain) > 0) {
      }
    }
    if (mStop || !TakeWindowLock()) break;
    HandlePending();
    if (!mStop && Clock::now() >= next) {
      // While the popup has the focus the window does no timer work.
      if (!(popup && popupState == EditState::kEditing)) Tick();
      // The due time moves by whole intervals, so small delays do not add up: at 16 ms, a tick due
      // at 100 that runs at 103 puts the next at 116. If it finished at 140, the missed ticks are
      // dropped and the next is due at 156.
      next += interval;
      if (next <= Clock::now()) next = Clock::now() + interval;
    }
    // The exchange clears the request before painting, so one made during the paint is kept for
    // the next round.
    if (!mStop && mPaintRequested.exchange(false)) PaintInvalid();
    if (!mStop) {
      // Presenting may have read events into Xlib's queue; poll would not see them.
      HandlePending();
      if (!mStop) XFlush(mDisplay);
    }
    WindowLock().Unlock();
  }
}

void IGraphicsWindow::HandlePending() {
  while (!mStop && XPending(mDisplay) > 0) {
    XEvent event;
    XNextEvent(mDisplay, &event);
    HandleEvent(event);
  }
}

void IGraphicsWindow::HandleEvent(XEvent& event) {
  if (event.xany.window == window) {
    HandleWindowEvent(event);
  } else if (popup && event.xany.window == popup->Handle()) {
    HandlePopupEvent(event);
  }
}

void IGraphicsWindow::HandleWindowEvent(XEvent& event) {
  if (popup && popupState == EditState::kEditing) {
    // The popup has the focus: a right press cancels it, everything else is left alone, and
    // paint requests complete without drawing.
    if (event.type == ButtonPress && event.xbutton.button == Button3) {
      popupState = EditState::kCancel;
    } else if (event.type == Expose) {
      mInvalid = IBox{};
    }
    return;
  }
  switch (event.type) {
    case Expose: {
      const XExposeEvent& e = event.xexpose;
      mInvalid = IBox::Union(mInvalid, IBox{e.x, e.y, e.x + e.width, e.y + e.height});
      // The count is the number of Expose events still to follow, so a group is painted once, as
      // one box around its parts.
      if (e.count == 0) PaintInvalid();
      break;
    }
    case MotionNotify: {
      // Only the latest of a run of moves matters.
      while (XPending(mDisplay) > 0) {
        XEvent next;
        XPeekEvent(mDisplay, &next);
        // Stopping at the first other event keeps moves in order with presses and releases; the
        // peek leaves that event queued.
        if (next.type != MotionNotify || next.xmotion.window != window) break;
        XNextEvent(mDisplay, &event);
      }
      const XMotionEvent& e = event.xmotion;
      if (e.state & (Button1Mask | Button3Mask)) {
        if (mCaptured) DispatchDrag(e.x, e.y, MouseState(e.state));
      } else if (DispatchHover(e.x, e.y, MouseState(e.state))) {
        mTrackLeave = true;
      }
      break;
    }
    case ButtonPress: {
      const XButtonEvent& e = event.xbutton;
      IMouseState mouse = MouseState(e.state);
      if (e.button == Button1) {
        mouse.left = true;
        const bool twice = mLastPressValid && e.time - mLastPressTime <= kDoubleClickMs &&
                           std::abs(e.x - mLastPressX) <= kDoubleClickDistance &&
                           std::abs(e.y - mLastPressY) <= kDoubleClickDistance;
        if (twice) {
          // The pair is used up: three quick presses give a press, a double click and a press, not
          // two double clicks.
          mLastPressValid = false;
          if (DispatchDoubleClick(e.x, e.y, mouse)) mCaptured = true;
        } else {
          mLastPressValid = true;
          mLastPressTime = e.time;
          mLastPressX = e.x;
          mLastPressY = e.y;
          mCaptured = true;
          DispatchPress(e.x, e.y, mouse);
        }
      } else if (e.button == Button3) {
        if (popup) {
          popupState = EditState::kCancel;
          break;
        }
        mouse.right = true;
        mCaptured = true;
        DispatchPress(e.x, e.y, mouse);
      } else if (e.button == Button4 || e.button == Button5) {
        DispatchWheel(e.x, e.y, mouse, e.button == Button4 ? 1 : -1);
      }
      break;
    }
    case ButtonRelease:
      if (event.xbutton.button == Button1 || event.xbutton.button == Button3) {
        mCaptured = false;
        DispatchRelease(event.xbutton.x, event.xbutton.y);
      }
      break;
    case LeaveNotify:
      if (mTrackLeave) {
        mTrackLeave = false;
        DispatchLeave();
      }
      break;
    default:
      break;
  }
}

// Records the outcome and leaves the popup in place; Tick applies or deletes it later. Leaving
// kEditing is also what lets RunEvents call Tick again.
void IGraphicsWindow::HandlePopupEvent(XEvent& event) {
  switch (popup->Handle(event)) {
    case X11Popup::Happening::kFocusIn:
      // A click that picks from the list also gives it the focus, which X reports after the
      // pick: the pick stays committed.
      if (popupState != EditState::kCommit) popupState = EditState::kEditing;
      break;
    case X11Popup::Happening::kFocusOut:
      popupState = EditState::kNone;
      break;
    case X11Popup::Happening::kReturn:
    case X11Popup::Happening::kPicked:
      popupState = EditState::kCommit;
      break;
    case X11Popup::Happening::kNothing:
      break;
  }
}

// Acts on the popup's state first. With kNone it goes on to painting; the other states use up the
// tick and return. A paint with a popup open sets kRefresh, so the following tick copies the
// parameter's current value into the popup and the one after can paint again.
void IGraphicsWindow::Tick() {
  if (popup) {
    switch (popupState) {
      case EditState::kNone:
        break;
      case EditState::kRefresh:
        RefreshPopupText();
        popupState = EditState::kNone;
        return;
      case EditState::kCommit:
        ApplyPopup();
        DestroyPopup();
        return;
      case EditState::kCancel:
        DestroyPopup();
        return;
      default:
        popupState = EditState::kNone;
        return;
    }
  }
  IBox box;
  if (GatherDirtyBox(box)) {
    mInvalid = IBox::Union(mInvalid, box);
    PaintInvalid();
    if (popup) popupState = EditState::kRefresh;
  }
}

void IGraphicsWindow::PaintInvalid() {
  // Taken and cleared first, so damage added during the paint is kept. While the popup is being
  // edited the box is dropped.
  const IBox box = mInvalid;
  mInvalid = IBox{};
  if (popup && popupState == EditState::kEditing) return;
  if (!box.Empty()) PaintBox(box);
}

bool IGraphicsWindow::PresentBox(const IBox& box) {
  if (!window || !surface) return true;
  ILockGuard guard(WindowLock());
  mPresenter->Present(window, mGc, *surface, box);
  return true;
}

// One popup at a time: a list when the parameter has value texts, otherwise a small edit field.
// The state begins as kNone and turns to kEditing when the popup reports the focus.
void IGraphicsWindow::OpenValueEditor(IWidget* widget, IParamDef* param) {
  if (!widget || !param || popup || !window) return;
  ILockGuard guard(WindowLock());
  const IBox& b = widget->box;
  const int cx = static_cast<int>((b.left + b.right) * 0.5);
  const int cy = static_cast<int>((b.top + b.bottom) * 0.5);
  char text[IParamDef::kMaxDisplayLen];
  FormatParamValue(*param, text);
  const int n = param->ValueTextCount();
  // The popup grows with the view.
  const int k = mViewFactor;
  if (n > 0) {
    std::vector<std::string> entries;
    int w = 24;
    for (int i = 0; i < n; ++i) {
      entries.emplace_back(param->ValueText(i));
      // An estimate of 8 pixels a character plus 24, scaled later: if "Lowpass" is the longest
      // entry, w is 80, and with k = 2 the list is 160 wide and starts 80 left of the centre.
      const int needed = 8 * static_cast<int>(entries.back().size()) + 24;
      if (needed > w) w = needed;
    }
    popup = new X11Popup(mDisplay, window, X11Popup::Kind::kList, cx - w * k / 2, cy, w * k, 0,
                         entries, 14 * k);
  } else {
    popup = new X11Popup(mDisplay, window, X11Popup::Kind::kEdit, cx - 18 * k, cy - 8 * k, 36 * k,
                         16 * k, {}, 14 * k);
  }
  popup->SetText(text);
  popupWidget = widget;
  popupParam = param;
  popupState = EditState::kNone;
}

void IGraphicsWindow::RefreshPopupText() {
  char text[IParamDef::kMaxDisplayLen];
  FormatParamValue(*popupParam, text);
  popup->SetText(text);
}

void IGraphicsWindow::ApplyPopup() {
  const std::string text = popup->Text();
  popupWidget->SetFromUser(TypedTextToNormalized(*popupParam, text.c_str()));
}

// Deletes just the popup; the pointers to the widget and the parameter are only cleared. It may be
// called with no popup open, as Teardown and ResizeEditor do not check.
void IGraphicsWindow::DestroyPopup() {
  delete popup;
  popup = nullptr;
  popupWidget = nullptr;
  popupParam = nullptr;
  popupState = EditState::kNone;
}

void IGraphicsWindow::ResizeEditor(int w, int h) {
  const int oldWidth = width, oldHeight = height;
  IGraphicsLice::ResizeEditor(w, h);
  if (!window) return;
  ILockGuard guard(WindowLock());
  // The popup's widget has just been deleted with all the others.
  DestroyPopup();
  unsigned winWidth = 0, winHeight = 0;
  if (!WindowSize(mDisplay, window, &winWidth, &winHeight)) return;
  // Growing by the difference keeps extra room a window already has: an editor going from 400 to
  // 500 wide in a window of 410 makes it 510.
  const int dw = w - oldWidth, dh = h - oldHeight;
  GrowWindow(mDisplay, window, winWidth, winHeight, dw, dh);
  ResizeHostFrames(dw, dh);
  // Done when this returns, as on other systems.
  XSync(mDisplay, False);
  mInvalid = IBox::Union(
      mInvalid, IBox{0, 0, static_cast<int32_t>(winWidth), static_cast<int32_t>(winHeight)});
  // The painting is left to the event loop; the flag is set before Wake so that the woken loop
  // finds it.
  mPaintRequested = true;
  Wake();
}

void IGraphicsWindow::ResizeHostFrames(int dw, int dh) {
  // The parent, and its parent when the parent is not a top-level window, grow with us.
  unsigned parentWidth = 0, parentHeight = 0, grandWidth = 0, grandHeight = 0;
  if (!WindowSize(mDisplay, mParent, &parentWidth, &parentHeight)) return;
  Window grand = 0;
  // Both sizes are read before either window changes, so an outer frame that follows its child on
  // its own ends at the same size instead of growing twice.
  const bool withGrand = IsChildWindow(mDisplay, mParent, &grand) &&
                         WindowSize(mDisplay, grand, &grandWidth, &grandHeight);
  GrowWindow(mDisplay, mParent, parentWidth, parentHeight, dw, dh);
  if (withGrand) GrowWindow(mDisplay, grand, grandWidth, grandHeight, dw, dh);
}

// Draws with a core X font by way of the server: the surface's pixels go into a pixmap, the text
// is drawn over them, and the result is copied back. False means that no text reached the surface;
// a text lying wholly outside it counts as done.
bool IGraphicsWindow::DrawLabel(const ITextStyle& style, const char* text, const IBox& box) {
  if (!text) return true;
  if (!window || !surface || !surface->Bits()) return false;
  ILockGuard guard(WindowLock());
  // The font of the first call serves every later one.
  if (!fontMade) {
    mLabelFont = LoadLabelFont(mDisplay, style);
    fontMade = true;
  }
  auto* font = static_cast<XFontStruct*>(mLabelFont);
  if (!font) return false;
  const int len = static_cast<int>(std::strlen(text));
  const int textWidth = XTextWidth(font, text, len);
  const int textHeight = font->ascent + font->descent;
  int x = box.left;
  // Text wider than the box goes past both its edges: with left 10 and width 100, a text of 140
  // starts at -10 and one of 40 starts at 40.
  if (style.align == ITextStyle::kCentre) x = box.left + (box.Width() - textWidth) / 2;
  if (style.align == ITextStyle::kRight) x = box.right - textWidth;
  // Not clipped to the box: the text may reach beyond it, but not beyond the surface.
  IBox area = IBox::Union(box, IBox{x, box.top, x + textWidth, box.top + textHeight});
  // Clipping keeps the row copies inside the surface. An empty result ends the call, since X
  // rejects a pixmap without size.
  area = IBox::Intersection(area, IBox{0, 0, surface->Width(), surface->Height()});
  if (area.Width() <= 0 || area.Height() <= 0) return true;
  const auto areaWidth = static_cast<unsigned>(area.Width());
  const auto areaHeight = static_cast<unsigned>(area.Height());

  const Pixmap pixmap =
      XCreatePixmap(mDisplay, window, areaWidth, areaHeight, static_cast<unsigned>(mDepth));
  // Must come from malloc: the image takes the buffer over and XDestroyImage frees it.
  auto* pixels =
      static_cast<char*>(std::malloc(static_cast<std::size_t>(areaWidth) * areaHeight * 4));
  if (!pixels) {
    XFreePixmap(mDisplay, pixmap);
    return false;
  }
  for (int y = 0; y < area.Height(); ++y) {
    std::memcpy(pixels + static_cast<std::size_t>(y) * areaWidth * 4,
                surface->Row(area.top + y) + area.left, areaWidth * 4);
  }
  XImage* image =
      XCreateImage(mDisplay, static_cast<Visual*>(mVisual), static_cast<unsigned>(mDepth), ZPixmap,
                   0, pixels, areaWidth, areaHeight, 32, static_cast<int>(areaWidth * 4));
  image->byte_order = LSBFirst;
  XPutImage(mDisplay, pixmap, mGc, image, 0, 0, 0, 0, areaWidth, areaHeight);
  XDestroyImage(image);

  XGCValues values{};
  values.font = font->fid;
  const GC gc = XCreateGC(mDisplay, pixmap, GCFont, &values);
  lastTextColour = style.colour;
  XSetForeground(mDisplay, gc,
                 IRgba{255, style.colour.red, style.colour.green, style.colour.blue}.Packed());
  // Coordinates are relative to the area, and y is the baseline: with both tops at 20 and an
  // ascent of 11, it is 11.
  XDrawString(mDisplay, pixmap, gc, x - area.left, box.top - area.top + font->ascent, text, len);
  XFreeGC(mDisplay, gc);

  XImage* drawn = XGetImage(mDisplay, pixmap, 0, 0, areaWidth, areaHeight, AllPlanes, ZPixmap);
  bool ok = false;
  if (drawn) {
    for (int y = 0; y < area.Height(); ++y) {
      uint32_t* row = surface->Row(area.top + y) + area.left;
      for (int col = 0; col < area.Width(); ++col) {
        const auto pixel = static_cast<uint32_t>(XGetPixel(drawn, col, y));
        // The surface keeps its own top byte, as the drawing is meant to change colour alone.
        row[col] = (row[col] & 0xFF000000u) | (pixel & 0x00FFFFFFu);
      }
    }
    XDestroyImage(drawn);
    ok = true;
  }
  XFreePixmap(mDisplay, pixmap);
  return ok;
}

void IGraphicsWindow::HostExeFolder(std::string& out) {
  out.clear();
  char path[PATH_MAX + 1];
  const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
  if (n <= 0) return;
  // readlink adds no terminator; the extra byte in the buffer leaves room for it.
  path[n] = '\0';
  FolderOf(path, out);
}

void IGraphicsWindow::ModuleFolder(std::string& out) {
  out.clear();
  Dl_info info{};
  // The address of a function in this module makes dladdr report the file holding this code, which
  // for a shared library is not the host's program.
  if (!dladdr(reinterpret_cast<void*>(&FolderOf), &info) || !info.dli_fname) return;
  char resolved[PATH_MAX];
  FolderOf(realpath(info.dli_fname, resolved) ? resolved : info.dli_fname, out);
}

void IGraphicsWindow::AskForFile(std::string& out, int, const char*) { out.clear(); }

bool IGraphicsWindow::AskForColour(IRgba&, const char*) { return false; }

bool IGraphicsWindow::OpenDocument(const char* target, const char*, const char* confirmText,
                                   const char*) {
  // The question cannot be asked here, so a document that needs consent is refused instead of
  // opened unasked.
  if (confirmText && *confirmText) return false;
  return DocumentOpener::Open(target);
}

// GDK_SCALE wins over the display's Xft.dpi, where 96 is a scale of 1: 144 gives 1.5. A result of
// 0 means that the scale is unknown.
double IGraphicsWindow::ScreenScale() {
  const double gdk = PositiveNumber(std::getenv("GDK_SCALE"));
  if (gdk > 0.0) return gdk;
  if (mDisplay) {
    ILockGuard guard(WindowLock());
    return XftDpi(mDisplay) / 96.0;
  }
  // No window yet: a connection of its own for the one question.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0.0;
  const double dpi = XftDpi(display);
  XCloseDisplay(display);
  return dpi / 96.0;
}

// Finds the PNG by its number alone; the name is not used. The result is null when the number is
// not found or the build has no embedded resources.
KitBitmap* IGraphicsWindow::LoadResourcePng(int resourceId, const char*) {
#ifdef ZELK_EMBEDDED_RESOURCES
  const EmbeddedResource* resource = FindEmbeddedResource(resourceId);
  if (!resource) return nullptr;
  return kit::LoadPng(resource->data, resource->size);
#else
  (void)resourceId;
  return nullptr;
#endif
}

}  // namespace zelk::graphics
