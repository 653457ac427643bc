/*
 * Builds an X11 frame and puts two child windows in it, the program strip on top and the editor's
 * panel below, with the program list laid over the panel on request. Open must succeed before Run
 * has anything to do; Run then loops over the frame's events, the stop question and the list's
 * toggle flag. Requests from the strip reach that loop through the atomic flag, while file prompts
 * answer through a callback. Close undoes it all, children before frame.
 */
#include "standalone/StandaloneWindow.h"

#include <poll.h>

#include <cstring>

#include "graphics/IGraphicsWindow.h"
#include "standalone/ProgramListGrid.h"
#include "standalone/StandalonePlug.h"
#include "standalone/StripStyle.h"
#include "synth/SynthIdentity.h"
// Last: Xlib's macros (Bool, Status, ...) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IGraphicsWindow;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::standalone {

namespace {

// The longest wait in Run. Neither stop nor mListToggled wakes the poll, so this also bounds how
// late they are noticed.
constexpr int kPollMs = 100;

struct FileKindText {
  PresetFiles::Kind kind;
  const char* filterName;
  const char* what;
};
constexpr FileKindText kFileKinds[] = {
    {PresetFiles::Kind::kProgram, "Zelk programs", "program"},
    {PresetFiles::Kind::kBank, "Zelk banks", "bank"},
};

// Relies on the order of kFileKinds: the program's entry first, the bank's second.
const FileKindText& TextOf(PresetFiles::Kind kind) {
  return kind == PresetFiles::Kind::kProgram ? kFileKinds[0] : kFileKinds[1];
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned;
// "/home/a.x" gives "a.x".
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A name for a file of the current program: its name without characters file systems dislike.
std::string SuggestedName(IPlugBase& plug, const FileKindText& kind) {
  const char* extension = plug::PresetFile::Extension(kind.kind);
  if (kind.kind == PresetFiles::Kind::kBank) return std::string("Zelk bank") + extension;
  // Held while the current index and its name are read, so that another thread cannot change the
  // program between the two.
  ILockGuard guard(plug.InstanceLock());
  std::string name = plug.PresetName(plug.CurrentPresetIndex());
  for (char& c : name) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there, count
    // as below 32 and turn into underscores. "Pad/Lead" becomes "Pad_Lead".
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  }
  return (name.empty() ? std::string("program") : name) + extension;
}

}  // namespace

StandaloneWindow::StandaloneWindow(StandalonePlug& plug) : mPlug(plug), mStrip(plug, *this) {}

StandaloneWindow::~StandaloneWindow() { Close(); }

std::string StandaloneWindow::Open() {
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay) {
    const char* name = XDisplayName(nullptr);
    return std::string("cannot open the display '") + (name ? name : "") +
           "' (use --no-gui to play without a window)";
  }
  IGraphicsCore* editor = mPlug.Editor();
  // Has to precede the reading of the width and height below, as the editor's starting size is
  // chosen here.
  mPlug.EditorOpening();
  const int width = editor->Width(), height = ProgramStrip::kHeight + editor->Height();
  const int screen = DefaultScreen(mDisplay);
  mFrame = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                               StripStyle::kBackground.Packed() & 0xFFFFFF);
  XStoreName(mDisplay, mFrame, kTitle);
  const Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
  XChangeProperty(mDisplay, mFrame, XInternAtom(mDisplay, "_NET_WM_NAME", False), utf8, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(kTitle),
                  static_cast<int>(std::strlen(kTitle)));
  XClassHint classHint{};
  char resName[] = "zelk", resClass[] = "Zelk";
  classHint.res_name = resName;
  classHint.res_class = resClass;
  XSetClassHint(mDisplay, mFrame, &classHint);
  // By announcing this protocol the frame gets a ClientMessage when the user closes it, which Run
  // waits for; otherwise the window manager would typically cut the connection.
  mDeleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
  Atom protocols[] = {static_cast<Atom>(mDeleteWindow)};
  XSetWMProtocols(mDisplay, mFrame, protocols, 1);
  XSelectInput(mDisplay, mFrame, StructureNotifyMask);
  XMapWindow(mDisplay, mFrame);
  // The children open on display connections of their own, so the server must have created the
  // frame before they name it as their parent.
  XSync(mDisplay, False);

  void* frame = reinterpret_cast<void*>(static_cast<uintptr_t>(mFrame));
  // The editor is not tried when the strip fails. Close copes with either half-open state, and
  // skips EditorClosed for an editor that did not open.
  if (!mStrip.Window().OpenEditor(frame) || !editor->OpenEditor(frame)) {
    Close();
    return "cannot open the editor in its window";
  }
  Place(*static_cast<IGraphicsWindow*>(editor), ProgramStrip::kHeight);
  mPlug.EditorOpened();
  mPlug.EditorWindowOpened();
  return {};
}

// Moves a child through the frame's connection, which X allows for windows made on another one.
// The flush sends the request at once instead of leaving it in Xlib's buffer.
void StandaloneWindow::Place(IGraphicsWindow& child, int y) {
  const auto window = static_cast<Window>(reinterpret_cast<uintptr_t>(child.NativeWindow()));
  if (!window) return;
  XMoveWindow(mDisplay, window, 0, y);
  XFlush(mDisplay);
}

bool StandaloneWindow::Run(const std::function<bool()>& stop) {
  if (!mDisplay) return false;
  pollfd connection{ConnectionNumber(mDisplay), POLLIN, 0};
  for (;;) {
    // Empties Xlib's queue before polling: events it has already read from the socket no longer
    // make the socket readable, and would sit there until the timeout.
    while (XPending(mDisplay) > 0) {
      XEvent event;
      XNextEvent(mDisplay, &event);
      if (event.type == ClientMessage &&
          static_cast<unsigned long>(event.xclient.data.l[0]) == mDeleteWindow) {
        return true;
      }
    }
    if (stop()) return false;
    // Reads and clears the flag in one step, so a request arriving later is kept for the next
    // pass. Two requests before one pass count as one.
    if (mListToggled.exchange(false)) {
      if (mList) {
        CloseProgramList();
      } else {
        OpenProgramList();
      }
    }
    poll(&connection, 1, kPollMs);
  }
}

void StandaloneWindow::OpenProgramList() {
  IGraphicsCore* editor = mPlug.Editor();
  const int width = editor->Width(), height = editor->Height();
  mList = std::make_unique<IGraphicsWindow>(&mPlug, width, height, synth::kEditorFramesPerSecond);
  mList->PrepareSurface();
  // The callback only sets the flag, because destroying the list from inside its own widget's
  // callback would pull the window from under the running code. Run closes it instead.
  mList->AddWidget(
      new ProgramListGrid(&mPlug, IBox{0, 0, width, height}, [this] { mListToggled = true; }));
  if (!mList->OpenEditor(reinterpret_cast<void*>(static_cast<uintptr_t>(mFrame)))) {
    // A non-null mList means the list is open; keeping a failed one would make the next toggle
    // close it rather than try again.
    mList.reset();
    return;
  }
  Place(*mList, ProgramStrip::kHeight);
}

void StandaloneWindow::CloseProgramList() { mList.reset(); }

void StandaloneWindow::ToggleProgramList() { mListToggled = true; }

void StandaloneWindow::AskForFile(PresetFiles::Kind kind, bool save) {
  const FileKindText& text = TextOf(kind);
  FileDialog::Request request;
  request.save = save;
  request.extension = plug::PresetFile::Extension(kind);
  request.title =
      std::string(save ? "Save the " : "Load a ") + text.what + " (" + request.extension + ")";
  request.filterName = text.filterName;
  request.suggestedName = SuggestedName(mPlug, text);
  // The answer comes through the callback, so kind and save are captured by value, and the window
  // must outlive the prompt.
  const bool asked =
      mDialog.Ask(request, [this, kind, save](const std::string& path, const std::string& failure) {
        if (!failure.empty()) {
          mStrip.ShowMessage(failure);
          return;
        }
        // No path and no failure means that nothing was chosen, so the strip's message stays as it
        // is.
        if (path.empty()) return;
        const std::string problem =
            save ? PresetFiles::Save(mPlug, path, kind) : PresetFiles::Load(mPlug, path, kind);
        if (problem.empty()) {
          mStrip.ShowMessage((save ? "saved " : "loaded ") + FileName(path));
        } else {
          mStrip.ShowMessage(save ? problem : FileName(path) + " " + problem);
        }
      });
  if (!asked) mStrip.ShowMessage("a file prompt is already open");
}

void StandaloneWindow::Close() {
  CloseProgramList();
  mStrip.Window().CloseEditor();
  if (IGraphicsCore* editor = mPlug.Editor(); editor && editor->IsOpen()) {
    editor->CloseEditor();
    mPlug.EditorClosed();
  }
  if (mDisplay) {
    if (mFrame) XDestroyWindow(mDisplay, mFrame);
    XCloseDisplay(mDisplay);
  }
  // Cleared so that a second Close, such as the destructor's after a failed Open, skips the X
  // calls, and Run returns false at once.
  mDisplay = nullptr;
  mFrame = 0;
}

}  // namespace zelk::standalone
