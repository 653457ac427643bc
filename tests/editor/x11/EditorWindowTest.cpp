/*
 * Drives an editor window on a private X server and checks what reaches the widgets, the plug-in
 * and the screen. Input is sent with XTest over the test's own display connection; the editor's
 * thread receives it, calls the probes, which write to the shared log, and paints on its ticks.
 * The effects therefore come some time after the input, so tests poll with Eventually and use
 * Locked to look at shared state or change it. SetUp leaves the editor closed: a test has to call
 * Open before it sends input.
 */
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/x11/X11Popup.h"
#include "plug/IParamDef.h"
#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/ProbeWidget.h"
#include "tests/editor/widgets/TestEditor.h"
#include "tests/support/XvfbServer.h"

using zelk::graphics::EditState;
using zelk::graphics::IBox;
using zelk::graphics::IRgba;
using zelk::graphics::ITextStyle;
using zelk::graphics::X11Popup;
using zelk::platform::ILockGuard;

namespace zelk {

namespace {

using Log = std::vector<std::string>;

// A host's window on a private X server, with an editor of 200 x 100 holding a background and
// two bound probes: a knob-like one for the level (20..60) and one for the shape (120..160).
class EditorWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // The skip returns from SetUp at once, so display, plug and editor are still null when
    // TearDown runs.
    if (!server->Running()) GTEST_SKIP() << "X11 tests skipped: " << server->Problem();
    display = XOpenDisplay(server->DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);
    plug = std::make_unique<GraphicsTestPlug>();
    editor = new TestEditor(plug.get(), 200, 100);
    // The background goes in first, so the probes added after it are painted over it and get the
    // mouse where they overlap it.
    editor->AddWidget(
        new ProbeWidget(plug.get(), "bg", IBox{0, 0, 200, 100}, -1, &log, IRgba{255, 90, 90, 90}));
    level =
        new ProbeWidget(plug.get(), "level", IBox{20, 20, 60, 60}, GraphicsTestPlug::kLevel, &log);
    editor->AddWidget(level);
    shape = new ProbeWidget(plug.get(), "shape", IBox{120, 20, 160, 60}, GraphicsTestPlug::kShape,
                            &log, IRgba{255, 40, 160, 40});
    editor->AddWidget(shape);
    plug->AttachEditor(editor);
  }

  void TearDown() override {
    // Deletes the editor along with the plug-in, before the host window that held the editor's
    // window is destroyed.
    plug.reset();
    if (display) {
      XDestroyWindow(display, host);
      XCloseDisplay(display);
    }
  }

  Window Open(Window parent) {
    const auto w = static_cast<Window>(reinterpret_cast<uintptr_t>(
        editor->OpenEditor(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)))));
    EXPECT_NE(w, 0u);
    // The first present shows that the surface has been painted. Clearing the log afterwards
    // leaves a test with only the calls its own input causes.
    EXPECT_TRUE(Eventually([&] { return !editor->presented.empty(); }));
    Locked([&] { log.clear(); });
    return w;
  }

  // Runs f while the editor thread rests: under the window lock, which it holds for each round
  // of its work, and the instance lock, which it takes for parameter edits.
  void Locked(const std::function<void()>& f) {
    // The window lock comes first because the editor's thread takes the instance lock while
    // holding it; the opposite order could deadlock. Calls runs inside Eventually in several
    // tests, so both locks must let the same thread take them again.
    ILockGuard window(editor->WindowLock());
    ILockGuard instance(plug->InstanceLock());
    f();
  }

  // Tries 400 times with 5 ms between, so it gives up after 2 seconds or a little more. The sleep
  // lies outside the locks, otherwise the editor's thread would get little chance to make the
  // condition true.
  bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 400; ++i) {
      bool met = false;
      Locked([&] { met = condition(); });
      if (met) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The mouse calls logged so far; paints come and go with the ticks.
  Log Calls() {
    Log calls;
    Locked([&] {
      for (const std::string& entry : log) {
        if (entry.find(":Paint") == std::string::npos) calls.push_back(entry);
      }
    });
    return calls;
  }

  // Pointer actions in root coordinates; the host window sits at the root's origin.
  void MoveTo(int x, int y) {
    // The screen number -1 stands for the screen the pointer is on. XFlush sends the request
    // without waiting for the server, so the effect has to be polled for.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
  }
  void Button(unsigned button, bool down) {
    XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
    XFlush(display);
  }
  void Click(unsigned button, int x, int y) {
    MoveTo(x, y);
    Button(button, true);
    Button(button, false);
  }
  void Key(KeySym sym, bool down) {
    // XTest presses keys, not characters, so the symbol is turned into a keycode first. No
    // modifier is added: a symbol that needs Shift requires a separate Key call for it.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down ? True : False, CurrentTime);
    XFlush(display);
  }
  void Type(KeySym sym) {
    Key(sym, true);
    Key(sym, false);
  }

  int ChildCount(Window w) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    XQueryTree(display, w, &root, &parent, &children, &n);
    // Xlib allocates the list and the caller frees it; it stays null when the window has no
    // children.
    if (children) XFree(children);
    return static_cast<int>(n);
  }

  bool PopupOpen() { return editor->Popup() != nullptr; }

  static XvfbServer* server;
  Display* display = nullptr;
  Window host = 0;
  std::unique_ptr<GraphicsTestPlug> plug;
  TestEditor* editor = nullptr;  // owned by the plug-in
  ProbeWidget* level = nullptr;
  ProbeWidget* shape = nullptr;
  // The probes keep a pointer to this log. Members are destroyed in reverse order, the log before
  // plug, so TearDown resets plug while the log still exists.
  Log log;
};

XvfbServer* EditorWindow::server = nullptr;

TEST_F(EditorWindow, PressDragAndReleaseFollowTheCapturedWidget) {
  Open(host);
  MoveTo(30, 30);
  Button(1, true);
  MoveTo(35, 33);
  MoveTo(250, 150);  // far outside the widget and the editor: still captured
  Button(1, false);
  // Waits only for the number of entries; the comparison that follows catches a wrong order or
  // wrong text.
  ASSERT_TRUE(Eventually([&] { return Calls().size() >= 4; }));
  // Each drag carries the distance from the previous point, not from the press: 250 - 35 is 215
  // and 150 - 33 is 117.
  EXPECT_EQ(Calls(), (Log{"level:Press 30,30 L", "level:Drag 35,33 by 5,3 L",
                          "level:Drag 250,150 by 215,117 L", "level:Release 250,150"}));
  // The whole gesture is one edit, begun and ended once although it holds two drags.
  Locked([&] {
    EXPECT_EQ(plug->begun, (std::vector<int>{GraphicsTestPlug::kLevel}));
    EXPECT_EQ(plug->ended, (std::vector<int>{GraphicsTestPlug::kLevel}));
  });
}

TEST_F(EditorWindow, WheelStepsAndModifiers) {
  Open(host);
  // X delivers the wheel as buttons 4 and 5, one press and release per step. The releases must log
  // nothing, so three clicks give three entries.
  Click(4, 130, 30);
  Click(5, 130, 30);
  Key(XK_Shift_L, true);
  Click(4, 130, 30);
  Key(XK_Shift_L, false);
  ASSERT_TRUE(Eventually([&] { return Calls().size() >= 3; }));
  EXPECT_EQ(Calls(), (Log{"shape:Wheel 1 ", "shape:Wheel -1 ", "shape:Wheel 1 S"}));
}

TEST_F(EditorWindow, QuickSecondPressIsADoubleClick) {
  Open(host);
  Click(1, 40, 40);
  // One pixel away from the first press still counts as the same place. The double click takes the
  // place of the press, but its release is logged as usual.
  Click(1, 41, 41);
  Click(1, 41, 41);  // a third press starts over
  ASSERT_TRUE(Eventually([&] { return Calls().size() >= 6; }));
  EXPECT_EQ(Calls(), (Log{"level:Press 40,40 L", "level:Release 40,40", "level:DoubleClick 41,41",
                          "level:Release 41,41", "level:Press 41,41 L", "level:Release 41,41"}));
}

TEST_F(EditorWindow, WindowShowsTheSurfaceAfterAPaint) {
  const Window w = Open(host);
  auto compare = [&] {
    int differing = 0;
    XImage* image = XGetImage(display, w, 0, 0, 200, 100, AllPlanes, ZPixmap);
    EXPECT_NE(image, nullptr);
    // -1 cannot be taken for a match, which is 0.
    if (!image) return -1;
    Locked([&] {
      const uint32_t* surface = editor->SurfacePixels();
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
          // Only the low 24 bits, the colour, are compared; the top byte is left out on both
          // sides.
          const auto shown = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
          if (shown != (surface[y * 200 + x] & 0xFFFFFF)) ++differing;
        }
      }
    });
    XDestroyImage(image);
    return differing;
  };
  EXPECT_EQ(compare(), 0);
  // A change from the plug-in side reaches the screen on the next ticks.
  Locked([&] {
    level->SetColour(IRgba{255, 10, 20, 250});
    editor->ParamChangedFromPlug(GraphicsTestPlug::kLevel, 0.3, true);
    // Cleared under the same lock as the change, so the presents counted below all come after it.
    editor->presented.clear();
  });
  ASSERT_TRUE(Eventually([&] {
    IBox dirty;
    return editor->presented.size() >= 2 && !editor->GatherDirtyBox(dirty);
  }));
  EXPECT_EQ(editor->ReadPixel(30, 30), (IRgba{255, 10, 20, 250}));
  EXPECT_EQ(compare(), 0);
}

TEST_F(EditorWindow, TypedValueCommitsOnReturn) {
  Open(host);
  Click(3, 30, 30);
  ASSERT_TRUE(Eventually([&] { return PopupOpen(); }));
  // The field is centred on the widget; a click gives it the focus.
  Click(1, 40, 40);
  ASSERT_TRUE(Eventually([&] { return editor->PopupState() == EditState::kEditing; }));
  Type(XK_7);
  Type(XK_period);
  Type(XK_5);
  Type(XK_Return);
  ASSERT_TRUE(Eventually([&] { return !PopupOpen(); }));
  // The level runs from 0 to 10, so 7.5 on the parameter is 0.75 on the widget.
  Locked([&] {
    EXPECT_DOUBLE_EQ(plug->ParamAt(GraphicsTestPlug::kLevel)->Value(), 7.5);
    EXPECT_DOUBLE_EQ(level->value, 0.75);
  });
}

TEST_F(EditorWindow, SecondRightPressCancelsThePopup) {
  Open(host);
  Click(3, 30, 30);
  ASSERT_TRUE(Eventually([&] { return PopupOpen(); }));
  // This point lies below both probes, on the background alone.
  Click(3, 100, 90);
  ASSERT_TRUE(Eventually([&] { return !PopupOpen(); }));
  // Also while the popup has the focus.
  Click(3, 30, 30);
  ASSERT_TRUE(Eventually([&] { return PopupOpen(); }));
  Click(1, 40, 40);
  ASSERT_TRUE(Eventually([&] { return editor->PopupState() == EditState::kEditing; }));
  Type(XK_9);
  Click(3, 150, 90);
  ASSERT_TRUE(Eventually([&] { return !PopupOpen(); }));
  Locked([&] {
    EXPECT_TRUE(plug->edits.empty());
    EXPECT_DOUBLE_EQ(plug->ParamAt(GraphicsTestPlug::kLevel)->Value(), 2.5);
    // Neither cancelling press reached a widget.
    Log presses;
    for (const std::string& entry : log) {
      if (entry.find(":Press") != std::string::npos) presses.push_back(entry);
    }
    // These are the two presses that opened the popups. The left click at 40,40 is absent because
    // the popup covered the widget and took it.
    EXPECT_EQ(presses, (Log{"level:Press 30,30 R", "level:Press 30,30 R"}));
  });
}

TEST_F(EditorWindow, PickFromTheListCommits) {
  Open(host);
  Click(3, 130, 30);
  ASSERT_TRUE(Eventually([&] { return PopupOpen(); }));
  int row = 0;
  Locked([&] {
    ASSERT_EQ(editor->Popup()->GetKind(), X11Popup::Kind::kList);
    EXPECT_EQ(editor->Popup()->Selected(), 0);  // "saw", the current value
    row = editor->Popup()->RowHeight();
  });
  // The list hangs from the widget's centre (140, 40); "triangle" is the third entry.
  Click(1, 140, 40 + 1 + 2 * row + row / 2);
  ASSERT_TRUE(Eventually([&] { return !PopupOpen(); }));
  Locked([&] {
    EXPECT_DOUBLE_EQ(plug->ParamAt(GraphicsTestPlug::kShape)->Value(), 2.0);
    EXPECT_DOUBLE_EQ(shape->value, 2.0 / 3.0);
  });
}

TEST_F(EditorWindow, OpensClosesAndOpensAgain) {
  Open(host);
  EXPECT_EQ(ChildCount(host), 1);
  Locked([&] { editor->CloseEditor(); });
  EXPECT_FALSE(editor->IsOpen());
  EXPECT_EQ(ChildCount(host), 0);
  // Open waits until this list is not empty. Entries left from the first opening would end that
  // wait before the new window had painted.
  Locked([&] { editor->presented.clear(); });
  Open(host);
  EXPECT_EQ(ChildCount(host), 1);

  // Opening into another parent while open: same place on the screen, same size.
  const Window other =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 40, 300, 200, 0, 0, 0);
  XMapWindow(display, other);
  XSync(display, False);
  const Window moved = Open(other);
  EXPECT_EQ(ChildCount(host), 0);
  int x = 0, y = 0;
  Window child = 0;
  // The new parent lies at (50, 40), so an editor that keeps its place at the root's origin sits
  // at (-50, -40) inside it.
  XTranslateCoordinates(display, moved, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  XWindowAttributes a{};
  XGetWindowAttributes(display, moved, &a);
  EXPECT_EQ(a.width, 200);
  EXPECT_EQ(a.height, 100);
  // Destroying an X window destroys its children as well, so the editor closes its own window
  // before the parent goes.
  editor->CloseEditor();
  XDestroyWindow(display, other);
}

TEST_F(EditorWindow, ResizeGrowsTheWindowItsParentAndGrandparent) {
  const Window frame = XCreateSimpleWindow(display, host, 10, 10, 250, 150, 0, 0, 0);
  XMapWindow(display, frame);
  XSync(display, False);
  const Window w = Open(frame);
  Locked([&] { editor->ResizeEditor(150, 75); });
  auto size = [&](Window win) {
    XWindowAttributes a{};
    XSync(display, False);
    XGetWindowAttributes(display, win, &a);
    return std::make_pair(a.width, a.height);
  };
  EXPECT_TRUE(Eventually([&] { return size(w) == std::make_pair(150, 75); }));
  // The editor went from 200 x 100 to 150 x 75, and each ancestor changes by the same 50 and 25
  // pixels: 250 x 150 becomes 200 x 125, and 300 x 200 becomes 250 x 175.
  EXPECT_EQ(size(frame), std::make_pair(200, 125));
  EXPECT_EQ(size(host), std::make_pair(250, 175));
  EXPECT_EQ(editor->NWidgets(), 0);
}

TEST_F(EditorWindow, RebuildingTheWidgetsClosesThePopupOfADeletedWidget) {
  Open(host);
  Click(3, 30, 30);
  ASSERT_TRUE(Eventually([&] { return PopupOpen(); }));
  Locked([&] {
    // The widgets are deleted even though the size stays the same, so level and shape must not be
    // used from here on.
    editor->ResizeEditor(200, 100);
    editor->AddWidget(
        new ProbeWidget(plug.get(), "new", IBox{0, 0, 200, 100}, GraphicsTestPlug::kLevel, &log));
  });
  EXPECT_FALSE(PopupOpen());
  // A return typed now has nothing to commit to.
  Click(1, 40, 40);
  Type(XK_Return);
  // That nothing happens cannot be polled for, so the editor's thread gets 150 ms in which a wrong
  // commit would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Locked([&] { EXPECT_TRUE(plug->edits.empty()); });
}

TEST_F(EditorWindow, LabelsAreDrawnIntoTheSurface) {
  Open(host);
  ITextStyle style;
  style.colour = IRgba{255, 255, 255, 0};
  const IBox box{60, 60, 200, 100};
  int inked = 0;
  Locked([&] {
    // Drawn and read back under one lock, so no paint can cover the label in between.
    EXPECT_TRUE(editor->DrawLabel(style, "Zelk 1.2", box));
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        // The colour is given alpha first, so {255, 255, 255, 0} is opaque yellow, FFFF00 in the
        // low 24 bits. Glyph edges blended with the grey background do not count.
        inked += (editor->ReadPixel(x, y).Packed() & 0xFFFFFF) == 0xFFFF00;
      }
    }
  });
  // The number of full pixels depends on the font, so only a low floor is checked.
  EXPECT_GT(inked, 10);
}

TEST_F(EditorWindow, RefusesAParentThatDoesNotExist) {
  // Using an unknown window id raises an X error, which Xlib's default handler answers by ending
  // the process. Here the call has to return null and leave the editor able to open afterwards.
  EXPECT_EQ(editor->OpenEditor(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7FFFFF))), nullptr);
  EXPECT_FALSE(editor->IsOpen());
  Open(host);
  EXPECT_TRUE(editor->IsOpen());
}

}  // namespace

}  // namespace zelk
