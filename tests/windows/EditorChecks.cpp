/*
 * Opens the plug-in's editor in real host windows, works it with posted mouse messages, and checks
 * window sizes, a parameter value and the captured pixels. Run asks for the editor's size, then
 * has Openings and MouseInNestedFrames use the same instance in turn, while LargeViews makes its
 * own to set a host scale before opening. Posted input waits in the queue until PumpMessages
 * dispatches it, so each step posts, pumps and only then looks. The fixed positions and sizes fit
 * Zelk's editor alone, so the checks built on them are skipped for other plug-ins.
 */
#include "tests/windows/EditorChecks.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/support/PluginInstance.h"
#include "tests/windows/HostRecorder.h"

namespace zelk {

namespace {

constexpr char kFrameClass[] = "ZelkTestHostFrame";
constexpr char kEditorClass[] = "IPlugWndClass";

// Zelk's editor, full size with keyboard: the "filter cutoff frequency" knob, 36 pixels high,
// which a drag of its own height turns by a sixth of its range.
constexpr int32_t kCutoffParam = 24;
// Client coordinates in the full-size view. At 200 % LargeViews doubles them, to 880, 590 and a
// drag of 72.
constexpr int kKnobX = 440, kKnobY = 295, kKnobDrag = 36;

// Presses on the view selector's left half, which switches between full size and 75 % and
// keeps the keyboard.
struct ViewClick {
  const char* view;
  int x, y;  // in the view the editor shows before the press
  int width, height;
  const char* shot;  // file name of the screenshot after the press, or null
};
// The order matters, since each press is placed for the view the previous one left. The first
// gives 750 by 393, three quarters of the 1000 by 524 that the second brings back.
constexpr ViewClick kViewClicks[] = {
    {"75 % with keyboard", 35, 320, 750, 393, "editor-75.png"},
    {"full size with keyboard", 30, 240, 1000, 524, nullptr},
};

// From 150 % with keyboard, presses on the selector (at twice its 75 % place) that give the
// two large views without keyboard.
constexpr ViewClick kLargeViewClicks[] = {
    {"150 % without keyboard", 100, 500, 1500, 522, nullptr},
    {"200 % without keyboard", 60, 480, 2000, 696, nullptr},
};

// Runs for every frame. Registering the same class name again merely fails and leaves the first
// registration in force, so the result is ignored.
void RegisterFrameClass() {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.lpszClassName = kFrameClass;
  RegisterClassA(&frameClass);
}

// Makes a top-level window when parent is null, otherwise a child placed 8 pixels in. The size is
// that of the whole window, so a top-level frame's client area is smaller by its borders and title
// bar; callers add a margin.
HWND MakeFrame(HWND parent, int width, int height) {
  RegisterFrameClass();
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  const int at = parent ? 8 : 0;
  return CreateWindowExA(0, kFrameClass, "Zelk test host", style, at, at, width, height, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Lets the editor's timer tick and its paint passes run, as a host's message loop does.
void PumpMessages(PluginInstance& plug, DWORD milliseconds) {
  // The signed difference stays right when the tick count wraps around: with end at 100 and the
  // count at 4294967290 it is 106, so the loop goes on.
  const DWORD end = GetTickCount() + milliseconds;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG message;
    // Empties the queue for all windows of this thread, frames as well as the editor, before
    // giving the plug-in its idle call. The short sleep below keeps the loop from taking a whole
    // processor core.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    plug.Dispatch(effEditIdle);
    Sleep(5);
  }
}

void PostMouse(HWND window, UINT message, WPARAM keys, int x, int y) {
  // Posted, not sent, so that press, moves and release are handled in order from the queue,
  // between the editor's own messages.
  PostMessageA(window, message, keys, MAKELPARAM(x, y));
}

// The window's pixels as the screen shows them, top row first, 0x00RRGGBB.
std::vector<uint32_t> Capture(HWND window, int width, int height) {
  // Stays empty when the bitmap cannot be made or the copy fails; CheckShown then counts no
  // colours and fails.
  std::vector<uint32_t> pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for a bitmap whose first row is the top one; a positive one would give
  // the picture upside down.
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
      // The bitmap owns these bits, so they are copied out before it is deleted. At 32 bits per
      // pixel the rows have no padding and can be taken as one run.
      pixels.assign(begin, begin + static_cast<size_t>(width) * height);
      // The top byte carries no colour and its content is not defined; left in, it could make
      // equal colours count as different.
      for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    }
    // The bitmap has to be out of the device context before it can be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

bool SavePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (uint32_t pixel : pixels) {
    // Splits the pixel into the byte order PNG_FORMAT_RGB expects: 0x112233 becomes 0x11, 0x22,
    // 0x33.
    rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<uint8_t>(pixel));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows are packed without gaps, as they are built
  // above.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return written;
}

}  // namespace

EditorChecks::EditorChecks(const PluginModule& module, CheckLog& log)
    : mLog(log), mEntry(module.Export("VSTPluginMain")) {}

// File names are appended to shotFolder as they are, so it must end in a path separator; when it
// is empty no screenshots are saved.
void EditorChecks::Run(const std::string& shotFolder) {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  if (!(plug.Effect()->flags & effFlagsHasEditor)) {
    // Zelk always has its editor (its flags are checked with its identity).
    mLog.Skip("editor", "the plug-in has no editor attached");
    return;
  }
  // Starts as null so that a plug-in which leaves the call unanswered is noticed. Without a size
  // the later checks have nothing to compare with, so the run ends there.
  ERect* rect = nullptr;
  plug.Dispatch(effEditGetRect, 0, 0, &rect);
  if (!mLog.Expect(rect != nullptr, "editor: effEditGetRect gives the size")) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  Openings(plug, width, height, shotFolder);
  if (plug.IsZelk()) {
    MouseInNestedFrames(plug, width, height, shotFolder);
    LargeViews(shotFolder);
  } else {
    mLog.Skip("editor: mouse", "not Zelk: its widgets are its own");
  }
}

void EditorChecks::Openings(PluginInstance& plug, int width, int height,
                            const std::string& shotFolder) {
  HWND frame = MakeFrame(nullptr, width + 64, height + 64);
  if (!mLog.Expect(frame != nullptr, "editor: the host frame exists")) return;
  // The second pass reopens the same instance in the same frame, which shows whether closing left
  // it able to open again.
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
      // The comparison goes through std::string because two char pointers would be compared by
      // address. Only the first opening is saved as a screenshot.
      const bool first = pass == std::string("first");
      CheckShown(editor, width, height, prefix,
                 first && !shotFolder.empty() ? shotFolder + "editor.png" : std::string());
    }
    mLog.ExpectEqual(plug.Dispatch(effEditClose), 1, prefix + "effEditClose");
    // No messages are pumped in between, so the window must be gone by the time effEditClose
    // returns. A window that was never found passes here, as its absence has been reported
    // already.
    mLog.Expect(editor == nullptr || !IsWindow(editor),
                prefix + "the child window is gone after closing");
  }
  DestroyWindow(frame);
}

void EditorChecks::MouseInNestedFrames(PluginInstance& plug, int width, int height,
                                       const std::string& shotFolder) {
  // The pointer stays clear of the windows, so only the posted messages move the mouse.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  HWND outer = MakeFrame(nullptr, width + 80, height + 100);
  HWND inner = outer ? MakeFrame(outer, width + 16, height + 16) : nullptr;
  if (!mLog.Expect(inner != nullptr, "editor (nested frames): the host's frames exist")) {
    if (outer) DestroyWindow(outer);
    return;
  }
  const std::string prefix = "editor (nested frames): ";
  mLog.ExpectEqual(plug.Dispatch(effEditOpen, 0, 0, inner), 1, prefix + "effEditOpen");
  HWND editor = FindWindowExA(inner, nullptr, kEditorClass, nullptr);
  if (mLog.Expect(editor != nullptr, prefix + "the editor is a child of the inner frame")) {
    PumpMessages(plug, 200);

    const float before = plug.Get(kCutoffParam);
    PostMouse(editor, WM_LBUTTONDOWN, MK_LBUTTON, kKnobX, kKnobY);
    // Four moves of 9 pixels, with the button held, bring the pointer up by 36 in steps, as a hand
    // would.
    for (int dy = 9; dy <= kKnobDrag; dy += 9) {
      PostMouse(editor, WM_MOUSEMOVE, MK_LBUTTON, kKnobX, kKnobY - dy);
    }
    PostMouse(editor, WM_LBUTTONUP, 0, kKnobX, kKnobY - kKnobDrag);
    PumpMessages(plug, 200);
    const float dragged = plug.Get(kCutoffParam);
    // From 0.5 the value must land within 0.002 of 0.6667. Parameter values end at 1, so the knob
    // has to start at 5/6 or lower for the full sixth to fit.
    mLog.Expect(std::fabs(dragged - (before + 1.0f / 6)) < 0.002f,
                prefix + "dragging the cutoff knob up by its height adds a sixth to its value",
                Printf("%.4f, before %.4f", dragged, before));

    // The size the editor should have before the next press, from which the expected change of the
    // frames is worked out.
    int shownWidth = width, shownHeight = height;
    for (const ViewClick& click : kViewClicks) {
      const std::string step = prefix + "the view selector's left half gives " + click.view + ": ";
      // Measured anew before each press, so a frame that missed one step does not spoil the check
      // of the next.
      const SIZE innerBefore = WindowSize(inner);
      const SIZE outerBefore = WindowSize(outer);
      PostMouse(editor, WM_LBUTTONDOWN, MK_LBUTTON, click.x, click.y);
      PostMouse(editor, WM_LBUTTONUP, 0, click.x, click.y);
      PumpMessages(plug, 300);
      // Going from 1000 by 524 to 750 by 393 gives -250 and -131, and both frames must shrink by
      // just that, whatever their borders and margins.
      const int dw = click.width - shownWidth, dh = click.height - shownHeight;
      RECT client{};
      GetClientRect(editor, &client);
      mLog.Expect(client.right == click.width && client.bottom == click.height,
                  step + "the editor window's size",
                  Printf("%ld x %ld, expected %d x %d", client.right, client.bottom, click.width,
                         click.height));
      ERect* rect = nullptr;
      plug.Dispatch(effEditGetRect, 0, 0, &rect);
      mLog.Expect(rect && rect->right - rect->left == click.width &&
                      rect->bottom - rect->top == click.height,
                  step + "effEditGetRect reports it");
      struct Grown {
        const char* name;
        HWND window;
        SIZE before;
      };
      for (const Grown& frame : {Grown{"the inner frame", inner, innerBefore},
                                 Grown{"the outer frame", outer, outerBefore}}) {
        const SIZE now = WindowSize(frame.window);
        mLog.Expect(now.cx == frame.before.cx + dw && now.cy == frame.before.cy + dh,
                    step + frame.name + " follows by the same amount",
                    Printf("%ld x %ld, before %ld x %ld, editor by %d x %d", now.cx, now.cy,
                           frame.before.cx, frame.before.cy, dw, dh));
      }
      CheckShown(editor, click.width, click.height, step,
                 click.shot && !shotFolder.empty() ? shotFolder + click.shot : std::string());
      shownWidth = click.width;
      shownHeight = click.height;
    }
    // Compared exactly: a view switch must not even round the value, nor may the presses on the
    // selector move the knob.
    mLog.Expect(plug.Get(kCutoffParam) == dragged, prefix + "switching views keeps the values",
                Printf("cutoff %.4f, dragged to %.4f", plug.Get(kCutoffParam), dragged));
  }
  mLog.ExpectEqual(plug.Dispatch(effEditClose), 1, prefix + "effEditClose");
  // Destroying the outer frame destroys the inner one with it.
  DestroyWindow(outer);
}

void EditorChecks::LargeViews(const std::string& shotFolder) {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  const std::string prefix = "editor (host scale 2): ";
  // A size the user picked before would be the starting size instead.
  char appData[MAX_PATH] = {};
  // This removes the stored view choice of whoever runs the checks. Without APPDATA nothing is
  // deleted.
  if (GetEnvironmentVariableA("APPDATA", appData, MAX_PATH) > 0) {
    DeleteFileA((std::string(appData) + "\\Zelk\\editor-view").c_str());
  }
  // The vendor-specific call 'PreS' / 'AeCs' with the factor in opt.
  mLog.ExpectEqual(
      plug.Dispatch(effVendorSpecific, kHostScaleIndex, kHostScaleValue, nullptr, 2.0f), 1,
      prefix + "the scale factor is taken");
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  // Made for the 100 % size although the editor opens at twice that; the checks below measure the
  // editor's own window, not the frame.
  HWND frame = MakeFrame(nullptr, 1000 + 64, 524 + 64);
  if (!mLog.Expect(frame != nullptr, prefix + "the host frame exists")) return;
  mLog.ExpectEqual(plug.Dispatch(effEditOpen, 0, 0, frame), 1, prefix + "effEditOpen");
  HWND editor = FindWindowExA(frame, nullptr, kEditorClass, nullptr);
  if (mLog.Expect(editor != nullptr, prefix + "a child window of class IPlugWndClass")) {
    PumpMessages(plug, 300);
    RECT client{};
    GetClientRect(editor, &client);
    mLog.Expect(client.right == 2000 && client.bottom == 1048, prefix + "it opens at 200 %",
                Printf("%ld x %ld", client.right, client.bottom));
    CheckShown(editor, 2000, 1048, prefix,
               shotFolder.empty() ? std::string() : shotFolder + "editor-200.png");
    const float before = plug.Get(kCutoffParam);
    // The knob is twice as high here, so four moves of 18 pixels, 72 in all, must again add one
    // sixth.
    PostMouse(editor, WM_LBUTTONDOWN, MK_LBUTTON, 2 * kKnobX, 2 * kKnobY);
    for (int dy = 18; dy <= 2 * kKnobDrag; dy += 18) {
      PostMouse(editor, WM_MOUSEMOVE, MK_LBUTTON, 2 * kKnobX, 2 * kKnobY - dy);
    }
    PostMouse(editor, WM_LBUTTONUP, 0, 2 * kKnobX, 2 * kKnobY - 2 * kKnobDrag);
    PumpMessages(plug, 200);
    const float dragged = plug.Get(kCutoffParam);
    mLog.Expect(std::fabs(dragged - (before + 1.0f / 6)) < 0.002f,
                prefix + "dragging the cutoff knob by twice its 100 % height adds a sixth",
                Printf("%.4f, before %.4f", dragged, before));
    // Twice the full-size position 35, 320 of the same selector half. The expected 1500 by 786 is
    // 1.5 times 1000 by 524.
    PostMouse(editor, WM_LBUTTONDOWN, MK_LBUTTON, 70, 640);
    PostMouse(editor, WM_LBUTTONUP, 0, 70, 640);
    PumpMessages(plug, 300);
    GetClientRect(editor, &client);
    mLog.Expect(client.right == 1500 && client.bottom == 786,
                prefix + "the view selector's left half gives 150 %",
                Printf("%ld x %ld", client.right, client.bottom));
    CheckShown(editor, 1500, 786, prefix,
               shotFolder.empty() ? std::string() : shotFolder + "editor-150.png");
    // The large views without keyboard: the right lower half at 150 %, then the left half.
    for (const ViewClick& click : kLargeViewClicks) {
      // Each press again relies on the view before it, beginning with 150 % with keyboard. Both
      // results are one view of 1000 by 348 scaled: 522 is 348 at 150 % and 696 is 348 at 200 %.
      PostMouse(editor, WM_LBUTTONDOWN, MK_LBUTTON, click.x, click.y);
      PostMouse(editor, WM_LBUTTONUP, 0, click.x, click.y);
      PumpMessages(plug, 300);
      GetClientRect(editor, &client);
      mLog.Expect(client.right == click.width && client.bottom == click.height,
                  prefix + "the view selector gives " + click.view,
                  Printf("%ld x %ld", client.right, client.bottom));
      CheckShown(editor, click.width, click.height, prefix + click.view + ": ", std::string());
    }
  }
  // Reached even when no editor window was found, so that each effEditOpen is paired with a close
  // before the frame goes.
  mLog.ExpectEqual(plug.Dispatch(effEditClose), 1, prefix + "effEditClose");
  DestroyWindow(frame);
}

void EditorChecks::CheckShown(HWND editor, int width, int height, const std::string& prefix,
                              const std::string& path) {
  // A painted skin has many colours; a window that never painted has one.
  const std::vector<uint32_t> pixels = Capture(editor, width, height);
  // The set keeps each colour once, so its size is the number of different colours, and at least
  // 65 are needed to pass.
  const std::set<uint32_t> colours(pixels.begin(), pixels.end());
  mLog.Expect(colours.size() > 64, prefix + "the screen shows the painted skin",
              Printf("%zu colours", colours.size()));
  if (!path.empty()) {
    // An empty capture is ruled out first, since SavePng would otherwise hand libpng a size with
    // no pixels behind it.
    mLog.Expect(!pixels.empty() && SavePng(path, pixels, width, height),
                prefix + "screenshot saved to " + path);
  }
}

}  // namespace zelk
