#include "tests/windows/EditorChecks.h"

#include "tests/windows/PluginInstance.h"

namespace {

constexpr char kFrameClass[] = "ZelkTestHostFrame";
constexpr char kEditorClass[] = "IPlugWndClass";

HWND MakeFrame(int width, int height) {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.lpszClassName = kFrameClass;
  RegisterClassA(&frameClass);
  return CreateWindowExA(0, kFrameClass, "Zelk test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         width + 64, height + 64, nullptr, nullptr, frameClass.hInstance, nullptr);
}

// Lets the editor's timer tick and its paint passes run, as a host's message loop does.
void PumpMessages(PluginInstance& plug, DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    plug.Dispatch(effEditIdle);
    Sleep(5);
  }
}

}  // namespace

EditorChecks::EditorChecks(const PluginModule& module, CheckLog& log)
    : mLog(log), mEntry(module.Export("VSTPluginMain")) {}

void EditorChecks::Run() {
  PluginInstance plug(mEntry);
  if (!plug.Valid()) return;
  if (!(plug.Effect()->flags & effFlagsHasEditor)) {
    mLog.Skip("editor", "the plug-in has no editor attached");
    return;
  }
  ERect* rect = nullptr;
  plug.Dispatch(effEditGetRect, 0, 0, &rect);
  if (!mLog.Expect(rect != nullptr, "editor: effEditGetRect gives the size")) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  HWND frame = MakeFrame(width, height);
  if (!mLog.Expect(frame != nullptr, "editor: the host frame exists")) return;

  for (const char* pass : {"first", "second"}) {
    const std::string prefix = std::string("editor (") + pass + " opening): ";
    mLog.ExpectEqual(plug.Dispatch(effEditOpen, 0, 0, frame), 1, prefix + "effEditOpen");
    HWND editor = FindWindowExA(frame, nullptr, kEditorClass, nullptr);
    if (mLog.Expect(editor != nullptr, prefix + "a child window of class IPlugWndClass")) {
      RECT client{};
      GetClientRect(editor, &client);
      mLog.Expect(
          client.right == width && client.bottom == height, prefix + "its size is the editor's",
          Printf("%ld x %ld, expected %d x %d", client.right, client.bottom, width, height));
      PumpMessages(plug, 300);
      mLog.Expect(IsWindow(editor) && IsWindowVisible(editor),
                  prefix + "it lives through its timer");
    }
    mLog.ExpectEqual(plug.Dispatch(effEditClose), 1, prefix + "effEditClose");
    mLog.Expect(editor == nullptr || !IsWindow(editor),
                prefix + "the child window is gone after closing");
  }
  DestroyWindow(frame);
}
