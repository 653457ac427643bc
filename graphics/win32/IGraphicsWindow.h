#pragma once

#include <cstdint>

#include "graphics/IEditState.h"
#include "graphics/IGraphicsLice.h"

struct HWND__;
struct HINSTANCE__;
struct HFONT__;

namespace zelk::graphics {

// Win32's handle types, declared here so that <windows.h> stays out of every file that uses the
// editor.

// The editor window on Win32: a child of the host's window with a redraw timer, painting from
// the off-screen surface, mouse capture, the text-entry popup, the system prompts and the skin
// resources of the plug-in's own module.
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
  void AskForFile(std::string& out, int action, const char* initialFolder) override;
  bool AskForColour(IRgba& colour, const char* title) override;
  bool OpenDocument(const char* target, const char* title, const char* confirmText,
                    const char* failureText) override;
  // parentWindow is the host's HWND.
  void* OpenEditor(void* parentWindow) override;
  void CloseEditor() override;
  void* NativeWindow() override;
  KitBitmap* LoadResourcePng(int resourceId, const char* name) override;

  // Milliseconds between timer ticks.
  int TimerInterval() const;
  EditState PopupState() const { return popupState; }
  HWND__* Popup() const { return popup; }

private:
  friend struct IGraphicsWindowProcs;

  void Tick();
  void SetPopupText(const char* text);
  void ApplyPopup();
  void DestroyPopup();

  HINSTANCE__* moduleInstance;
  HWND__* window = nullptr;
  HWND__* popup = nullptr;
  IWidget* popupWidget = nullptr;
  plug::IParamDef* popupParam = nullptr;
  intptr_t popupPrevProc = 0;  // the popup control's own WNDPROC
  EditState popupState = EditState::kNone;
  unsigned long* customColours = nullptr;  // 16 COLORREF values
  bool fontMade = false;
  IRgba lastTextColour{255, 0, 0, 0};
  HFONT__* mPopupFont = nullptr;
  HFONT__* mLabelFont = nullptr;
};

}  // namespace zelk::graphics
