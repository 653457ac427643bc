// zelk's window under a private Xvfb: a top-level window titled Zelk with the strip over the
// painted panel; the strip's next button and the program list change the program; the window
// manager's close ends the program, which keeps the program and the view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "plug/PresetFile.h"
#include "synth/SynthIdentity.h"
#include "tests/support/XvfbServer.h"
#include "tests/standalone/ZelkProcess.h"
// Last: Xlib's macros (None, Bool, ...) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zelk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Has to agree with the strip's real height: the frame's expected size, the colour boxes and the
// click positions are all worked out from it.
constexpr int kStripHeight = 28;

// Starts an X server for each test. The test opens mDisplay itself once zelk is playing, and the
// helpers below need that connection.
class StandaloneWindow : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelk_standalone_window_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    mServer = std::make_unique<XvfbServer>("1280x800x24");
  }
  // The connection goes before its server does.
  void TearDown() override {
    // The pointer is still null when a test was skipped or failed before connecting, and
    // XCloseDisplay must not be given null.
    if (mDisplay) XCloseDisplay(mDisplay);
    mServer.reset();
    fs::remove_all(mDir);
  }

  // The top-level window named Zelk, once it is there.
  Window FindFrame() {
    // The window may appear after the line about playing, so this polls for up to 200 times 50 ms,
    // about 10 seconds. It looks only at direct children of the root, where the frame stays unless
    // a window manager wraps it.
    for (int tries = 0; tries < 200; ++tries) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count);
      Window found = 0;
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(mDisplay, children[i], &name) && name) {
          if (std::strcmp(name, "Zelk") == 0) found = children[i];
          XFree(name);
        }
      }
      // Xlib allocates this list on each query, so it is released on every try, before the result
      // is returned.
      if (children) XFree(children);
      if (found) return found;
      std::this_thread::sleep_for(50ms);
    }
    return 0;
  }

  unsigned Children(Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(mDisplay, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    return count;
  }

  // Waits up to 5 seconds for exactly this count. The program list shows up as a third child of
  // the frame, so the same wait serves for its opening and its closing.
  bool WaitForChildren(Window window, unsigned count) {
    for (int tries = 0; tries < 100; ++tries) {
      if (Children(window) == count) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // The position is on the screen, not in the window; the two agree here because the frame sits at
  // the top left corner.
  void Click(int x, int y) {
    XTestFakeMotionEvent(mDisplay, -1, x, y, 0);
    XTestFakeButtonEvent(mDisplay, 1, True, 0);
    XTestFakeButtonEvent(mDisplay, 1, False, 20);
    XSync(mDisplay, False);
    // XSync waits for the server only, so the pause gives zelk time to act on the click.
    std::this_thread::sleep_for(300ms);
  }

  // Distinct colours in a box of the screen.
  size_t Colours(int x, int y, int width, int height) {
    XImage* image =
        XGetImage(mDisplay, DefaultRootWindow(mDisplay), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::set<unsigned long> colours;
    // Samples every fourth pixel both ways: a box of 1000 by 524 gives 250 times 131 points.
    for (int j = 0; j < height; j += 4) {
      for (int i = 0; i < width; i += 4) colours.insert(XGetPixel(image, i, j));
    }
    XDestroyImage(image);
    return colours.size();
  }

  fs::path mDir;
  std::unique_ptr<XvfbServer> mServer;
  Display* mDisplay = nullptr;
};

TEST_F(StandaloneWindow, OpensPaintedStepsProgramsAndClosesCleanly) {
  const XvfbServer& server = *mServer;
  // Without a running server the test is skipped, not failed.
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  const std::string config = (mDir / "config").string();
  ZelkProcess zelk({"--audio", "alsa", "--device", "null"},
                   {"XDG_CONFIG_HOME=" + config, "DISPLAY=" + server.DisplayName()});
  ASSERT_TRUE(zelk.WaitForOutput("playing through ALSA", 20s)) << zelk.Err();
  mDisplay = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(mDisplay, nullptr);
  const Window frame = FindFrame();
  ASSERT_NE(frame, 0u);
  XWindowAttributes attributes{};
  XGetWindowAttributes(mDisplay, frame, &attributes);
  EXPECT_EQ(attributes.width, zelk::synth::kEditorWidth);
  EXPECT_EQ(attributes.height, kStripHeight + zelk::synth::kEditorHeight);
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(mDisplay, frame, &hint));
  EXPECT_STREQ(hint.res_class, "Zelk");
  // XGetClassHint allocates both strings, and each must be freed separately.
  XFree(hint.res_name);
  XFree(hint.res_class);
  EXPECT_TRUE(WaitForChildren(frame, 2)) << "the strip and the panel";
  // The child windows can exist before anything is drawn in them, so this leaves time for the
  // first painting.
  std::this_thread::sleep_for(500ms);
  EXPECT_GT(Colours(0, kStripHeight, 1000, 524), 50u) << "the panel is painted";
  EXPECT_GT(Colours(0, 0, 750, kStripHeight), 3u) << "the strip is painted";

  // The name opens the list over the panel; slot 5 (first column, sixth row) picks it; the
  // next button steps on.
  Click(200, kStripHeight / 2);
  EXPECT_TRUE(WaitForChildren(frame, 3)) << "the program list";
  // 524 / 25 is 20 in whole numbers, so five rows take 100 pixels and 10 more reach the middle of
  // the sixth: 110 below the strip.
  Click(100, kStripHeight + 5 * (524 / 25) + 10);
  EXPECT_TRUE(WaitForChildren(frame, 2)) << "the list closes after a pick";
  Click(45, kStripHeight / 2);

  // Sends the request a window manager sends for its close button, so zelk ends through its own
  // shutdown and can save its state.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = frame;
  close.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(mDisplay, frame, False, NoEventMask, &close);
  // No further Xlib call follows, so without the flush the message could stay in the buffer while
  // Wait runs out.
  XFlush(mDisplay);
  EXPECT_EQ(zelk.Wait(10s), 0) << zelk.Err();

  zelk::plug::PresetFile bank;
  // Read only after the process has ended, since the state is kept on closing. The reader is used
  // directly, without a plug in between.
  ASSERT_EQ(zelk::plug::PresetFile::Load(config + "/zelk/bank.fxb", zelk::synth::kUniqueID, &bank),
            zelk::plug::PresetFile::Error::kNone);
  // Slot 5 was picked from the list and the next button added one.
  EXPECT_EQ(bank.currentProgram, 6);
  std::ifstream settings(config + "/zelk/settings.conf");
  const std::string text{std::istreambuf_iterator<char>(settings), {}};
  EXPECT_NE(text.find("view = 100"), std::string::npos) << text;
  EXPECT_NE(text.find("device = null"), std::string::npos) << text;
}

// Starts zelk without options, so the back end, the device and the view must come from the
// settings file written beforehand.
TEST_F(StandaloneWindow, OpensInTheViewItWasLeftIn) {
  const XvfbServer& server = *mServer;
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  const std::string config = (mDir / "config").string();
  fs::create_directories(config + "/zelk");
  std::ofstream(config + "/zelk/settings.conf") << "audio = alsa\ndevice = null\nview = 75\n";
  ZelkProcess zelk({}, {"XDG_CONFIG_HOME=" + config, "DISPLAY=" + server.DisplayName()});
  ASSERT_TRUE(zelk.WaitForOutput("playing through ALSA", 20s)) << zelk.Err();
  mDisplay = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(mDisplay, nullptr);
  const Window frame = FindFrame();
  ASSERT_NE(frame, 0u);
  EXPECT_TRUE(WaitForChildren(frame, 2));
  XWindowAttributes attributes{};
  XGetWindowAttributes(mDisplay, frame, &attributes);
  // Multiplied before dividing, because 3 / 4 alone would be 0 in whole numbers.
  EXPECT_EQ(attributes.width, zelk::synth::kEditorWidth * 3 / 4);
  zelk.Signal(SIGTERM);
  // Ended by a signal, zelk reports 128 plus its number, 143 for SIGTERM, where closing the window
  // gives 0. The view must still be 75 in the file afterwards.
  EXPECT_EQ(zelk.Wait(10s), 128 + SIGTERM) << zelk.Err();
  std::ifstream settings(config + "/zelk/settings.conf");
  const std::string text{std::istreambuf_iterator<char>(settings), {}};
  EXPECT_NE(text.find("view = 75"), std::string::npos) << text;
}

}  // namespace

}  // namespace zelk
