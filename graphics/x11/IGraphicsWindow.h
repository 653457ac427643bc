#pragma once

#include <atomic>
#include <thread>

#include "graphics/IEditState.h"
#include "graphics/IGraphicsLice.h"
#include "plug/ILock.h"

// Xlib's types, declared here so that its macros stay out of every file that uses the editor.
struct _XDisplay;
struct _XGC;
union _XEvent;

namespace zelk::graphics {

class X11Popup;
class X11Presenter;

// The editor window on X11: a child of the host's window on a display connection of its own,
// served by an event thread that also runs the redraw timer. The thread handles events, ticks and
// paints under the window's own lock, never under the plug-in's instance lock, so the audio
// thread never waits for the editor; the instance lock is taken only for the short state changes
// (parameter edits, the engine calls of the keys and wheels, reading a parameter's text).
// Behaves like the Win32 window: the same dispatch, timer-driven paint pass and text-entry popup
// states.
class IGraphicsWindow : public IGraphicsLice {
public:
  IGraphicsWindow(plug::IPlugBase* plug, int width, int height, int framesPerSecond);
  ~IGraphicsWindow() override;

  bool PresentBox(const IBox& box) override;
  bool DrawLabel(const ITextStyle& style, const char* text, const IBox& box) override;
  void ResizeEditor(int width, int height) override;
  bool IsOpen() override;
  void OpenValueEditor(IWidget* widget, plug::IParamDef* param) override;
  void HostExeFolder(std::string& out) override;
  void ModuleFolder(std::string& out) override;
  // No system file prompt on X11: out stays empty, as after a cancelled prompt.
  void AskForFile(std::string& out, int action, const char* initialFolder) override;
  // No system colour prompt on X11: false, colour unchanged, as after a cancelled prompt.
  bool AskForColour(IRgba& colour, const char* title) override;
  // X11 has no message boxes: a confirmation cannot be asked (false, nothing opened) and a
  // failure text is not shown.
  bool OpenDocument(const char* target, const char* title, const char* confirmText,
                    const char* failureText) override;
  // parentWindow is the host's X window id.
  void* OpenEditor(void* parentWindow) override;
  void CloseEditor() override;
  void* NativeWindow() override;
  KitBitmap* LoadResourcePng(int resourceId, const char* name) override;
  // GDK_SCALE when it is set (2 for 200 %), else the X resource Xft.dpi over 96; 0 for neither.
  double ScreenScale() override;
  platform::ILock* WindowThreadLock() override { return &mWindowLock; }

  // Held by the event thread while it handles a round of events, ticks and painting; another
  // thread that reaches the window's state takes it too. Taken before the instance lock, never
  // after it, by a thread that needs both.
  platform::ILock& WindowLock() { return mWindowLock; }
  // Milliseconds between timer ticks.
  int TimerInterval() const;
  EditState PopupState() const { return popupState; }
  X11Popup* Popup() const { return popup; }

  // Double clicks: a second left press this soon and this near the first.
  static constexpr unsigned long kDoubleClickMs = 500;
  static constexpr int kDoubleClickDistance = 4;

private:
  void RunEvents();
  bool TakeWindowLock();
  void HandlePending();
  void HandleEvent(_XEvent& event);
  void HandleWindowEvent(_XEvent& event);
  void HandlePopupEvent(_XEvent& event);
  void Tick();
  void PaintInvalid();
  void DestroyPopup();
  void RefreshPopupText();
  void ApplyPopup();
  void Wake();
  void ResizeHostFrames(int dw, int dh);
  void Teardown();

  _XDisplay* mDisplay = nullptr;
  unsigned long window = 0;  // X window ids
  unsigned long mParent = 0;
  void* mVisual = nullptr;  // Visual*
  int mDepth = 0;
  _XGC* mGc = nullptr;
  X11Presenter* mPresenter = nullptr;

  X11Popup* popup = nullptr;
  IWidget* popupWidget = nullptr;
  plug::IParamDef* popupParam = nullptr;
  EditState popupState = EditState::kNone;

  bool fontMade = false;
  IRgba lastTextColour{255, 0, 0, 0};
  void* mLabelFont = nullptr;  // XFontStruct*

  std::thread mThread;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mPaintRequested{false};
  int mWake[2] = {-1, -1};
  platform::ILock mWindowLock;
  IBox mInvalid;
  bool mCaptured = false;
  bool mTrackLeave = false;
  bool mLastPressValid = false;
  unsigned long mLastPressTime = 0;  // server time, ms
  int mLastPressX = 0;
  int mLastPressY = 0;
};

}  // namespace zelk::graphics
