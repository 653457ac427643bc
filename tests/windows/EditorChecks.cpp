#include "tests/windows/EditorChecks.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <vector>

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

// The window's pixels as the screen shows them, top row first, 0x00RRGGBB.
std::vector<uint32_t> Capture(HWND window, int width, int height) {
  std::vector<uint32_t> pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY)) {
      const auto* begin = static_cast<const uint32_t*>(bits);
      pixels.assign(begin, begin + static_cast<size_t>(width) * height);
      for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

bool SaveBmp(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(uint32_t));
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + bytes;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(pixels.data()), bytes);
  return out.good();
}

}  // namespace

EditorChecks::EditorChecks(const PluginModule& module, CheckLog& log)
    : mLog(log), mEntry(module.Export("VSTPluginMain")) {}

void EditorChecks::Run(const std::string& screenshot) {
  PluginInstance plug(mEntry);
  if (!plug.Valid()) return;
  if (!(plug.Effect()->flags & effFlagsHasEditor)) {
    // Zelk always has its editor (its flags are checked with its identity).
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
      // A painted skin has many colours; a window that never painted has one.
      const std::vector<uint32_t> pixels = Capture(editor, width, height);
      const std::set<uint32_t> colours(pixels.begin(), pixels.end());
      mLog.Expect(colours.size() > 64, prefix + "the screen shows the painted skin",
                  Printf("%zu colours", colours.size()));
      if (!screenshot.empty() && pass == std::string("first")) {
        mLog.Expect(!pixels.empty() && SaveBmp(screenshot, pixels, width, height),
                    "editor: screenshot saved to " + screenshot);
      }
    }
    mLog.ExpectEqual(plug.Dispatch(effEditClose), 1, prefix + "effEditClose");
    mLog.Expect(editor == nullptr || !IsWindow(editor),
                prefix + "the child window is gone after closing");
  }
  DestroyWindow(frame);
}
