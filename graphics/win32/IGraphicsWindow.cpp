/*
 * Runs the plug-in editor as a Win32 child window: a timer drives redraws, mouse messages are
 * passed to the widgets, and values can be typed or picked in a popup control. Window messages
 * reach the editor through the pointer kept in the window's user data. Each tick gathers the dirty
 * box, invalidates it and forces a paint, which ends in a copy from the off-screen surface. The
 * popup's procedure only records what happened in popupState; the next tick applies or removes the
 * popup. The window class is shared by all editors of the process and counted under a lock.
 */
#include "graphics/win32/IGraphicsWindow.h"

#include <windows.h>
#include <windowsx.h>

#include <cstring>
#include <string>

#include "graphics/IDocumentAddress.h"
#include "graphics/ITypedValue.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPng.h"
#include "graphics/kit/KitSurfaceBitmap.h"
#include "graphics/win32/SystemFunctions.h"
#include "plug/DllMain.h"
#include "plug/ILock.h"
#include "plug/IParamDef.h"

using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;
using zelk::plug::PluginModuleHandle;

namespace zelk::graphics {

namespace {

constexpr const char* kClassName = "IPlugWndClass";
constexpr const char* kWindowTitle = "IPlug";
constexpr UINT_PTR kTimerId = 2;
constexpr int kPopupId = 99;
// Characters without the terminator; ApplyPopup adds one for its buffer.
constexpr int kPopupTextMax = 31;
// Long enough for any path Windows hands out through the ANSI calls; a longer one is refused
// rather than cut.
constexpr DWORD kPathMax = 1024;

// Windows of every editor of the process, for the class registration.
ILock& ClassLock() {
  static ILock lock;
  return lock;
}
// Guarded by ClassLock. Going from 0 to 1 registers the class, and coming back to 0 unregisters
// it, so each successful OpenEditor must be matched by one CloseEditor.
int gOpenWindows = 0;

IMouseState MouseState(WPARAM wParam) {
  // Only the low word holds key flags; in a wheel message the high word is the wheel movement.
  const WORD keys = LOWORD(wParam);
  IMouseState m;
  m.left = (keys & MK_LBUTTON) != 0;
  m.right = (keys & MK_RBUTTON) != 0;
  m.shift = (keys & MK_SHIFT) != 0;
  m.control = (keys & MK_CONTROL) != 0;
  // Mouse messages carry no flag for Alt, so the key itself is asked; a negative result means it
  // is down.
  m.alt = GetKeyState(VK_MENU) < 0;
  return m;
}

// Gives the folder with its closing backslash, so "C:\Plugs\a.dll" becomes "C:\Plugs\". A null
// module means the host's executable. On failure out stays empty.
void FolderOf(HMODULE module, std::string& out) {
  out.clear();
  char path[kPathMax];
  const DWORD n = GetModuleFileNameA(module, path, kPathMax);
  if (n == 0 || n >= kPathMax) return;
  const char* slash = std::strrchr(path, '\\');
  if (!slash || slash[1] == '\0') return;
  out.assign(path, static_cast<std::size_t>(slash - path + 1));
}

// Tells ResizeEditor how far up the parent chain it may go: top-level windows and MDI children are
// not resized along with the editor.
bool IsPlainChild(HWND w) {
  const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrA(w, GWL_EXSTYLE);
  return (style & WS_CHILD) != 0 && (exStyle & WS_EX_MDICHILD) == 0;
}

// Changes the size by dw and dh only; the zero position is ignored because of SWP_NOMOVE.
void Grow(HWND w, const RECT& r, int dw, int dh) {
  SetWindowPos(w, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts the caller's title on the colour dialog, which has no field for one. At WM_INITDIALOG
// lParam is the CHOOSECOLORA structure itself, whose lCustData AskForColour has filled in.
// Returning 0 leaves every other message to the dialog.
UINT_PTR CALLBACK ColourHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* chooser = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    if (chooser->lCustData)
      SetWindowTextA(dialog, reinterpret_cast<const char*>(chooser->lCustData));
    return TRUE;
  }
  return 0;
}

}  // namespace

// The window procedures, with access to the editor behind the window.
struct IGraphicsWindowProcs {
  static LRESULT CALLBACK Window(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK Popup(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

LRESULT CALLBACK IGraphicsWindowProcs::Window(HWND hWnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // This is the "this" pointer that OpenEditor gives as the last argument of CreateWindowExA.
    auto* self = static_cast<IGraphicsWindow*>(create->lpCreateParams);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // No KillTimer is needed: DestroyWindow removes the window's timers.
    SetTimer(hWnd, kTimerId, static_cast<UINT>(self->TimerInterval()), nullptr);
    return 0;
  }
  auto* self = reinterpret_cast<IGraphicsWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  // window is still null until CreateWindowExA returns, so the other messages sent during creation
  // get default handling.
  if (!self || hWnd != self->window) return DefWindowProcA(hWnd, message, wParam, lParam);

  // While the popup has the focus only a right press matters: it cancels the popup.
  if (self->popup && self->popupState == EditState::kEditing) {
    if (message == WM_RBUTTONDOWN) {
      self->popupState = EditState::kCancel;
      return 0;
    }
    // Timer messages end here too, so Tick does not run while the user edits. Losing the focus,
    // committing or cancelling changes the state and lets the next tick through.
    return DefWindowProcA(hWnd, message, wParam, lParam);
  }

  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_PAINT: {
      RECT r{};
      // Read before painting, because BeginPaint in PresentBox empties the update region.
      GetUpdateRect(hWnd, &r, FALSE);
      const IBox box{r.left, r.top, r.right, r.bottom};
      if (!box.Empty()) self->PaintBox(box);
      // Completed even when nothing was presented.
      ValidateRect(hWnd, nullptr);
      return 0;
    }
    case WM_CLOSE:
      // Not passed on to DefWindowProcA, which would destroy the window and leave window and the
      // popup fields pointing at it.
      self->CloseEditor();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId) self->Tick();
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & (MK_LBUTTON | MK_RBUTTON)) {
        // Without the capture the button went down in some other window, and the drag is not ours.
        if (GetCapture() == hWnd) self->DispatchDrag(x, y, MouseState(wParam));
      } else if (self->DispatchHover(x, y, MouseState(wParam))) {
        // Windows sends WM_MOUSELEAVE once per request, so the request is made again whenever
        // DispatchHover returns true.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
      }
      return 0;
    case WM_LBUTTONDOWN:
      // The capture brings moves and the release here even when the pointer leaves the window
      // during a drag.
      SetCapture(hWnd);
      self->DispatchPress(x, y, MouseState(wParam));
      return 0;
    case WM_RBUTTONDOWN:
      if (self->popup) {
        self->popupState = EditState::kCancel;
        return 0;
      }
      SetCapture(hWnd);
      self->DispatchPress(x, y, MouseState(wParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      ReleaseCapture();
      self->DispatchRelease(x, y);
      return 0;
    case WM_LBUTTONDBLCLK:
      // With CS_DBLCLKS the second press arrives as this message in place of WM_LBUTTONDOWN, so
      // the capture for a following drag has to be taken here.
      if (self->DispatchDoubleClick(x, y, MouseState(wParam))) SetCapture(hWnd);
      return 0;
    case WM_MOUSEWHEEL: {
      // Wheel messages give screen coordinates, unlike the other mouse messages, so the window's
      // corner is subtracted. Steps are whole notches: a movement of 240 gives 2, one of -120
      // gives -1.
      RECT r{};
      GetWindowRect(hWnd, &r);
      const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      self->DispatchWheel(x - r.left, y - r.top, MouseState(wParam), steps);
      return 0;
    }
    case WM_MOUSELEAVE:
      self->DispatchLeave();
      return 0;
    default:
      return DefWindowProcA(hWnd, message, wParam, lParam);
  }
}

// Sits in front of the popup control's own procedure and notes focus changes, Return and
// selections in popupState. It destroys nothing itself, since the control would then vanish in the
// middle of its own message; Tick does that later. Messages not consumed go on to the saved
// procedure.
LRESULT CALLBACK IGraphicsWindowProcs::Popup(HWND hWnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<IGraphicsWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  if (!self || hWnd != self->popup) return DefWindowProcA(hWnd, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
      self->popupState = EditState::kEditing;
      break;
    case WM_KILLFOCUS:
      self->popupState = EditState::kNone;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        self->popupState = EditState::kCommit;
        return 0;
      }
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        self->popupState = EditState::kCommit;
        return 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(self->popupPrevProc), hWnd, message, wParam,
                         lParam);
}

// The handle is that of the plug-in's module, not of the host's executable, so the window class
// and the resources are looked up in the plug-in.
IGraphicsWindow::IGraphicsWindow(IPlugBase* plug, int width, int height, int framesPerSecond)
    : IGraphicsLice(plug, width, height, framesPerSecond),
      moduleInstance(static_cast<HINSTANCE>(PluginModuleHandle())) {}

IGraphicsWindow::~IGraphicsWindow() {
  // The surface belongs to the base class, whose destructor runs after this body, so its context
  // can still be used below.
  CloseEditor();
  delete[] customColours;
  if (mLabelFont) {
    // The font is still selected into the surface's context: swap it out before deleting it.
    if (surface && surface->NativeContext()) {
      SelectObject(static_cast<HDC>(surface->NativeContext()), GetStockObject(SYSTEM_FONT));
    }
    DeleteObject(mLabelFont);
  }
}

int IGraphicsWindow::TimerInterval() const {
  // Truncated to whole milliseconds: 60 frames per second give 16, 30 give 33. The rate must be
  // above zero.
  return static_cast<int>(1000.0 / static_cast<double>(framesPerSecond));
}

bool IGraphicsWindow::IsOpen() { return window != nullptr; }

void* IGraphicsWindow::NativeWindow() { return window; }

// Creates the child window at the parent's origin in the editor's own size, or replaces one that
// is already open. Returns null if creation fails, with the class count restored.
void* IGraphicsWindow::OpenEditor(void* parentWindow) {
  const auto parent = static_cast<HWND>(parentWindow);
  int x = 0, y = 0, w = width, h = height;
  if (window) {
    // The new window takes the old one's place on the screen and its size.
    RECT parentRect{}, windowRect{};
    GetWindowRect(parent, &parentRect);
    GetWindowRect(window, &windowRect);
    // Both rectangles are measured first, since the old window is gone after this call.
    CloseEditor();
    x = windowRect.left - parentRect.left;
    y = windowRect.top - parentRect.top;
    w = windowRect.right - windowRect.left;
    h = windowRect.bottom - windowRect.top;
  }
  {
    ILockGuard guard(ClassLock());
    // Counted before the window exists, so that another editor closing meanwhile cannot unregister
    // the class in between.
    if (gOpenWindows++ == 0) {
      WNDCLASSA windowClass{};
      windowClass.style = CS_DBLCLKS;
      windowClass.lpfnWndProc = IGraphicsWindowProcs::Window;
      windowClass.hInstance = moduleInstance;
      windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
      windowClass.lpszClassName = kClassName;
      RegisterClassA(&windowClass);
    }
  }
  window = CreateWindowExA(0, kClassName, kWindowTitle, WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                           nullptr, moduleInstance, this);
  if (!window) {
    ILockGuard guard(ClassLock());
    if (--gOpenWindows == 0) UnregisterClassA(kClassName, moduleInstance);
    return nullptr;
  }
  // Marks the whole view, so the first tick paints everything.
  DirtyAll();
  return window;
}

// Does nothing when already closed, so the destructor and OpenEditor may call it freely. The
// fields are cleared only after DestroyWindow, as the procedures still receive messages while it
// runs.
void IGraphicsWindow::CloseEditor() {
  if (!window) return;
  // The popup is a child of the window and goes with it.
  DestroyWindow(window);
  window = nullptr;
  popup = nullptr;
  popupWidget = nullptr;
  popupParam = nullptr;
  popupPrevProc = 0;
  popupState = EditState::kNone;
  // Deleted once the control that used it no longer exists.
  if (mPopupFont) DeleteObject(mPopupFont);
  mPopupFont = nullptr;
  ILockGuard guard(ClassLock());
  // Windows does not unregister a DLL's classes when the DLL is unloaded, and a class left behind
  // would point to a procedure that is no longer there.
  if (--gOpenWindows == 0) UnregisterClassA(kClassName, moduleInstance);
}

// Copies the box from the surface to the same place in the window. A closed editor counts as
// success. BeginPaint and EndPaint run even without a native context, so the update region is
// cleared either way.
bool IGraphicsWindow::PresentBox(const IBox& box) {
  if (!window) return true;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (surface && surface->NativeContext()) {
    BitBlt(dc, box.left, box.top, box.Width(), box.Height(),
           static_cast<HDC>(surface->NativeContext()), box.left, box.top, SRCCOPY);
  }
  EndPaint(window, &paint);
  return true;
}

// Serves the popup first, then the drawing. A refresh, commit or cancel uses up the whole tick;
// with state kNone the popup stays open and the view is redrawn beneath it.
void IGraphicsWindow::Tick() {
  if (popup) {
    switch (popupState) {
      case EditState::kNone:
        break;
      case EditState::kRefresh: {
        char text[IParamDef::kMaxDisplayLen];
        FormatParamValue(*popupParam, text);
        SetPopupText(text);
        popupState = EditState::kNone;
        return;
      }
      case EditState::kCommit:
        // Must come before DestroyPopup, which clears the widget and the parameter it needs.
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
    const RECT r{box.left, box.top, box.right, box.bottom};
    InvalidateRect(window, &r, FALSE);
    // Sends WM_PAINT at once, so the box is drawn before this tick ends.
    UpdateWindow(window);
    // The redraw may come from a changed value, so the next tick writes the current one into the
    // popup.
    if (popup) popupState = EditState::kRefresh;
  }
}

// Shows text in the popup: as the content of the edit field, or by selecting the matching entry
// when the parameter has named values.
void IGraphicsWindow::SetPopupText(const char* text) {
  if (popupParam->ValueTextCount() <= 0) {
    SetWindowTextA(popup, text);
    return;
  }
  // The list shows the last entry that reads exactly so, or none.
  const LRESULT count = SendMessageA(popup, CB_GETCOUNT, 0, 0);
  // CB_SETCURSEL with -1 clears the selection.
  LRESULT selected = -1;
  for (LRESULT i = 0; i < count; ++i) {
    char entry[IParamDef::kMaxValueTextLen + 2] = {};
    // CB_GETLBTEXT takes no buffer size, so an entry that would not fit with its terminator is
    // passed over.
    if (SendMessageA(popup, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >=
        static_cast<LRESULT>(sizeof entry)) {
      continue;
    }
    SendMessageA(popup, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
    if (std::strcmp(entry, text) == 0) selected = i;
  }
  SendMessageA(popup, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Reads at most 31 characters, turns them into a normalized value and gives that to the widget as
// user input.
void IGraphicsWindow::ApplyPopup() {
  char text[kPopupTextMax + 1] = {};
  GetWindowTextA(popup, text, kPopupTextMax + 1);
  popupWidget->SetFromUser(TypedTextToNormalized(*popupParam, text));
}

void IGraphicsWindow::DestroyPopup() {
  if (popup) {
    // The control gets its own procedure back first, so messages sent during its destruction, such
    // as the loss of focus, no longer reach Popup.
    SetWindowLongPtrA(popup, GWLP_WNDPROC, popupPrevProc);
    DestroyWindow(popup);
  }
  if (mPopupFont) DeleteObject(mPopupFont);
  mPopupFont = nullptr;
  popup = nullptr;
  popupWidget = nullptr;
  popupParam = nullptr;
  popupPrevProc = 0;
  popupState = EditState::kNone;
}

// Opens a drop-down list for a parameter with named values, otherwise a small edit field centred
// on the widget. One popup exists at a time; a further request is ignored. The focus is not taken
// here: the state stays kNone until the control receives WM_SETFOCUS.
void IGraphicsWindow::OpenValueEditor(IWidget* widget, IParamDef* param) {
  if (!widget || !param || popup) return;
  const IBox& b = widget->box;
  const int cx = static_cast<int>((b.left + b.right) * 0.5);
  const int cy = static_cast<int>((b.top + b.bottom) * 0.5);
  char text[IParamDef::kMaxDisplayLen];
  FormatParamValue(*param, text);
  const int n = param->ValueTextCount();
  // The popup grows with the view.
  const int k = mViewFactor;
  HWND created;
  if (n > 0) {
    int w = 24;
    for (int i = 0; i < n; ++i) {
      // Allows 8 pixels per character and 24 more: a longest text of 8 characters gives 88,
      // doubled to 176 when k is 2.
      const int needed = 8 * static_cast<int>(std::strlen(param->ValueText(i))) + 24;
      if (needed > w) w = needed;
    }
    w *= k;
    // A combo box's height includes its opened list, hence room for n + 1 rows.
    created = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                              cx - w / 2, cy, w, 36 * k * (n + 1), window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPopupId)),
                              moduleInstance, nullptr);
    if (!created) return;
    for (int i = 0; i < n; ++i) {
      SendMessageA(created, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(param->ValueText(i)));
    }
  } else {
    created = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_CENTER | ES_MULTILINE,
                              cx - 18 * k, cy - 8 * k, 36 * k, 16 * k, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPopupId)),
                              moduleInstance, nullptr);
    if (!created) return;
  }
  // These fields must be set before SetPopupText, which works through popup and popupParam.
  popup = created;
  popupWidget = widget;
  popupParam = param;
  popupState = EditState::kNone;
  if (n > 0) SetPopupText(text);
  // The control's own procedure is kept for Popup to forward to and for DestroyPopup to put back.
  popupPrevProc = SetWindowLongPtrA(created, GWLP_WNDPROC,
                                    reinterpret_cast<LONG_PTR>(IGraphicsWindowProcs::Popup));
  SetWindowLongPtrA(created, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  mPopupFont = CreateFontA(14 * k, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "Arial");
  SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(mPopupFont), TRUE);
}

// Resizes the view through the base class, then grows the window and up to two enclosing child
// windows by the same difference, which keeps the margins the host has around the editor. Going
// from 400 to 600 wide turns a parent of 420 into 620.
void IGraphicsWindow::ResizeEditor(int w, int h) {
  // Kept from before the base call, because the growth is measured against the old size.
  const int oldWidth = width, oldHeight = height;
  IGraphicsLice::ResizeEditor(w, h);
  // The popup's widget has just been deleted with all the others.
  if (popup) DestroyPopup();
  if (!window) return;
  RECT windowRect{}, parentRect{}, grandRect{};
  GetWindowRect(window, &windowRect);
  HWND parent = nullptr, grand = nullptr;
  if (IsPlainChild(window)) {
    parent = GetParent(window);
    GetWindowRect(parent, &parentRect);
    if (parent && IsPlainChild(parent)) {
      grand = GetParent(parent);
      GetWindowRect(grand, &grandRect);
    }
  }
  const int dw = w - oldWidth, dh = h - oldHeight;
  Grow(window, windowRect, dw, dh);
  if (parent) Grow(parent, parentRect, dw, dh);
  if (grand) Grow(grand, grandRect, dw, dh);
  const RECT old{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
  InvalidateRect(window, &old, FALSE);
}

// Draws straight into the surface's device context. Null text succeeds without drawing; a missing
// surface or context fails. Later calls can change colour and alignment, but size, face, weight
// and orientation stay those of the first.
bool IGraphicsWindow::DrawLabel(const ITextStyle& style, const char* text, const IBox& box) {
  if (!text) return true;
  if (!surface || !surface->NativeContext()) return false;
  const auto dc = static_cast<HDC>(surface->NativeContext());
  const bool first = !fontMade;
  if (first) {
    // The font of the first call serves every later one.
    mLabelFont = CreateFontA(style.size, 0, style.orientation * 10, style.orientation * 10,
                             style.style == ITextStyle::kBold ? FW_BOLD : FW_DONTCARE,
                             style.style == ITextStyle::kItalic, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, style.font);
    SelectObject(dc, mLabelFont);
    SetBkMode(dc, TRANSPARENT);
    fontMade = true;
  }
  // The first call sets the colour even if it equals the initial lastTextColour, since the context
  // has not been given it yet.
  if (first || !(style.colour == lastTextColour)) {
    SetTextColor(dc, RGB(style.colour.red, style.colour.green, style.colour.blue));
    lastTextColour = style.colour;
  }
  RECT r{box.left, box.top, box.right, box.bottom};
  // DT_NOCLIP lets a text longer than its box run past the edge.
  UINT format = DT_NOCLIP | DT_TOP | DT_LEFT;
  if (style.align == ITextStyle::kCentre) format = DT_NOCLIP | DT_TOP | DT_CENTER;
  if (style.align == ITextStyle::kRight) format = DT_NOCLIP | DT_TOP | DT_RIGHT;
  return DrawTextA(dc, text, -1, &r, format) != 0;
}

void IGraphicsWindow::HostExeFolder(std::string& out) { FolderOf(nullptr, out); }

void IGraphicsWindow::ModuleFolder(std::string& out) { FolderOf(moduleInstance, out); }

// Action 1 asks for a file to save, any other value for one to open. out stays empty when the user
// cancels, the window is closed or the dialog function could not be found.
void IGraphicsWindow::AskForFile(std::string& out, int action, const char* initialFolder) {
  out.clear();
  if (!window) return;
  std::string folder = initialFolder ? initialFolder : "";
  // Without a starting folder the dialog begins beside the host's executable.
  if (folder.empty()) HostExeFolder(folder);
  char file[256] = {};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.lpstrFile = file;
  dialog.nMaxFile = 255;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  const SystemFunctions& system = SystemFunctions::Get();
  bool chosen;
  if (action == 1) {
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    chosen = system.getSaveFileName && system.getSaveFileName(&dialog) != 0;
  } else {
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    chosen = system.getOpenFileName && system.getOpenFileName(&dialog) != 0;
  }
  if (chosen) out = file;
}

// Starts from the given colour and changes it only when the user confirms; just red, green and
// blue are written.
bool IGraphicsWindow::AskForColour(IRgba& colour, const char* title) {
  if (!window) return false;
  // Zeroed once and kept with the editor, so custom colours the user mixes are there the next
  // time.
  if (!customColours) customColours = new unsigned long[16]();
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.rgbResult = RGB(colour.red, colour.green, colour.blue);
  dialog.lpCustColors = reinterpret_cast<COLORREF*>(customColours);
  dialog.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_SOLIDCOLOR | CC_RGBINIT;
  if (title) {
    dialog.Flags |= CC_ENABLEHOOK;
    dialog.lpfnHook = ColourHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(title);
  }
  auto* const chooseColour = SystemFunctions::Get().chooseColour;
  if (!chooseColour || !chooseColour(&dialog)) return false;
  colour.red = GetRValue(dialog.rgbResult);
  colour.green = GetGValue(dialog.rgbResult);
  colour.blue = GetBValue(dialog.rgbResult);
  return true;
}

bool IGraphicsWindow::OpenDocument(const char* target, const char* title, const char* confirmText,
                                   const char* failureText) {
  // Declining returns false without the failure message. A null or empty confirmText opens without
  // asking.
  if (confirmText && *confirmText && MessageBoxA(window, confirmText, title, MB_YESNO) != IDYES) {
    return false;
  }
  const SystemFunctions& system = SystemFunctions::Get();
  // Only an address needs the network; a local file such as the manual opens offline too. When
  // the state cannot be asked, opening is tried and the browser tells.
  DWORD connection = 0;
  const bool reachable =
      !IsNetworkAddress(target) || !system.connectedState || system.connectedState(&connection, 0);
  if (target && reachable && system.shellExecute &&
      reinterpret_cast<INT_PTR>(
          system.shellExecute(window, "open", target, nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
    return true;
  }
  if (failureText && *failureText) MessageBoxA(window, failureText, title, MB_OK);
  return false;
}

// Finds the picture by number among the module's "PNG" resources; the name is not used. Returns
// null when it is missing. The resource memory belongs to the module, so nothing is released here.
KitBitmap* IGraphicsWindow::LoadResourcePng(int resourceId, const char*) {
  const auto module = static_cast<HMODULE>(moduleInstance);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "PNG");
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  return kit::LoadPng(static_cast<const unsigned char*>(data), SizeofResource(module, found));
}

}  // namespace zelk::graphics
