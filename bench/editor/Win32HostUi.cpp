/*
 * Plays the host's window side for a plug-in editor: it owns the frame, forwards open, idle and
 * close to the effect's dispatcher, and turns pointer calls into posted mouse messages. Those
 * messages are only queued; they reach the editor when WaitUntil pumps this thread's queue.
 */
#include "bench/editor/Win32HostUi.h"

#include "bench/editor/MonotonicClock.h"

namespace zelk {

namespace {
constexpr char kFrameClass[] = "ZelkEditorBenchFrame";
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
}  // namespace

Win32HostUi::Win32HostUi(AEffect* effect) : mEffect(effect) {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.lpszClassName = kFrameClass;
  RegisterClassA(&frameClass);
  mFrame = CreateWindowExA(0, kFrameClass, "Zelk editor bench", kFrameStyle, 0, 0, 640, 480,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The real cursor stays clear of the windows, so only the posted messages reach the editor.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

Win32HostUi::~Win32HostUi() {
  if (mFrame != nullptr) DestroyWindow(mFrame);
}

bool Win32HostUi::SizeWindow() {
  ERect* rect = nullptr;
  if (mEffect->dispatcher(mEffect, effEditGetRect, 0, 0, &rect, 0.0f) == 0 || rect == nullptr) {
    return false;
  }
  // The editor's rectangle is the client area. AdjustWindowRect adds the borders and can make left
  // and top negative, hence the differences below.
  RECT outer{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  AdjustWindowRect(&outer, kFrameStyle, FALSE);
  SetWindowPos(mFrame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  return true;
}

bool Win32HostUi::OpenEditor() {
  return mEffect->dispatcher(mEffect, effEditOpen, 0, 0, mFrame, 0.0f) == 1;
}

void Win32HostUi::CloseEditor() {
  mEffect->dispatcher(mEffect, effEditClose, 0, 0, nullptr, 0.0f);
  // Forgotten so that Post looks up the new child after another OpenEditor.
  mEditor = nullptr;
}

void Win32HostUi::IdleEditor() { mEffect->dispatcher(mEffect, effEditIdle, 0, 0, nullptr, 0.0f); }

void Win32HostUi::WaitUntil(int64_t until) {
  for (;;) {
    MSG message;
    // The queue is emptied before the time is checked, so even a deadline already past dispatches
    // what is waiting.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const int64_t left = until - MonotonicClock::NowNs();
    if (left <= 0) return;
    // Rounded up to whole milliseconds: 1.2 ms left waits up to 2, whereas rounding down would
    // spin with a zero timeout in the last millisecond. New input ends the wait early.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>((left + 999999) / 1000000),
                              QS_ALLINPUT);
  }
}

void Win32HostUi::MovePointer(int x, int y) {
  // Kept because button messages carry a position too: a press or release lands where the pointer
  // last moved.
  mX = x;
  mY = y;
  Post(WM_MOUSEMOVE, mPressed ? MK_LBUTTON : 0);
}

void Win32HostUi::PressButton() {
  mPressed = true;
  Post(WM_LBUTTONDOWN, MK_LBUTTON);
}

void Win32HostUi::ReleaseButton() {
  mPressed = false;
  Post(WM_LBUTTONUP, 0);
}

void Win32HostUi::Post(UINT message, WPARAM keys) {
  // Looked up here rather than in OpenEditor, whose time is only the effEditOpen call.
  if (mEditor == nullptr) mEditor = GetWindow(mFrame, GW_CHILD);
  // Without a child window the message is dropped, and the next call looks again.
  if (mEditor != nullptr) PostMessageA(mEditor, message, keys, MAKELPARAM(mX, mY));
}

}  // namespace zelk
