#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "editor/StartupSweep.h"
#include "editor/ViewSizeStore.h"
#include "graphics/IGraphicsCore.h"
#include "graphics/IGraphicsWindow.h"
#include "synth/ParamTable.h"
#include "synth/SynthPlug.h"
#include "tests/support/XvfbServer.h"
#include "tests/support/TestPng.h"
#include "tests/support/TestHost.h"
// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "graphics/x11/X11Popup.h"

using zelk::editor::kViewSizeCount;
using zelk::editor::StartupSweep;
using zelk::editor::SynthEditor;
using zelk::editor::ViewSizeStore;
using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IGraphicsWindow;
using zelk::graphics::IWidget;
using zelk::graphics::X11Popup;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

struct ViewShot {
  const char* name;
  int selectorX, selectorY;  // where to press the selector of the view before
  int width, height;
};

// From the full-size view with keyboard through the other three and back, one selector press
// each: right upper half, left half, right lower half, left half.
constexpr ViewShot kViewTour[] = {
    {"full-no-keyboard", 60, 310, 1000, 348},
    {"small-no-keyboard", 30, 310, 750, 261},
    {"small-keyboard", 50, 250, 750, 393},
    {"full-keyboard", 30, 235, 1000, 524},
};

// The same tour among the large views, from 200 % with keyboard.
constexpr ViewShot kLargeViewTour[] = {
    {"200-no-keyboard", 120, 620, 2000, 696},
    {"150-no-keyboard", 60, 620, 1500, 522},
    {"150-keyboard", 100, 500, 1500, 786},
    {"200-keyboard", 60, 470, 2000, 1048},
};

// A widget whose painting takes a long time, as on a slow machine or a remote display.
class SlowPaintWidget : public IWidget {
public:
  SlowPaintWidget(IPlugBase* plug, std::chrono::milliseconds duration)
      : IWidget(plug, IBox{0, 0, 8, 8}, -1, IBlend{}), mDuration(duration) {
    hitBox = IBox{};
  }
  bool Paint(IGraphicsCore*) override {
    painting = true;
    std::this_thread::sleep_for(mDuration);
    painting = false;
    return true;
  }

  std::atomic<bool> painting{false};

private:
  std::chrono::milliseconds mDuration;
};

// A host on a private X server: its window holds the plug-in's editor, opened through the
// dispatcher; the pointer is driven with XTest. The plug-in is constructed the way its entry
// point does it, in this process, so the test can read the editor's surface.
class EditorInHost : public ::testing::Test {
protected:
  // Room for the 200 % view.
  static void SetUpTestSuite() { server = new XvfbServer("2048x1100x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!server->Running()) GTEST_SKIP() << "X11 tests skipped: " << server->Problem();
    // Every editor starts at 100 %: no size chosen before, no desktop scale. The tests of the
    // suite may run side by side, each in a process of its own with a folder of its own.
    setenv(
        "XDG_CONFIG_HOME",
        (std::filesystem::temp_directory_path() / ("zelk-editor-gui-" + std::to_string(getpid())))
            .c_str(),
        1);
    std::remove(ViewSizeStore::FilePath().c_str());
    unsetenv("GDK_SCALE");
    display = XOpenDisplay(server->DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    hostWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1000, 524, 0, 0, 0);
    XMapWindow(display, hostWindow);
    XSync(display, False);

    plug = new SynthPlug(host.Callback());
    plug->EnsurePreset();
    effect = plug->Effect();
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(effSetBlockSize, 0, kBlock);
    Dispatch(effMainsChanged, 0, 1);
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right - rect->left, 1000);
    EXPECT_EQ(rect->bottom - rect->top, 524);
    ASSERT_EQ(
        Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow))),
        1);
    editorWindow = EditorWindow();
    ASSERT_NE(editorWindow, 0u);
    // The first editor of the process runs the light sweep; wait for it to end.
    ASSERT_TRUE(Eventually([] { return StartupSweep::SweepDone(); }, 10000));
    ASSERT_TRUE(Eventually([&] { return Settled(); }));
  }

  void TearDown() override {
    if (plug) {
      Dispatch(effEditClose);
      Dispatch(effClose);
    }
    std::filesystem::remove_all(
        std::filesystem::path(ViewSizeStore::FilePath()).parent_path().parent_path());
    if (display) {
      XDestroyWindow(display, hostWindow);
      XCloseDisplay(display);
    }
  }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  float Param(int index) { return effect->getParameter(effect, index); }

  // Runs f while the editor's thread rests: under the window lock, which it holds for each round
  // of its work, and the instance lock, under which it calls the host.
  void Locked(const std::function<void()>& f) {
    ILockGuard window(WindowObject().WindowLock());
    ILockGuard instance(plug->InstanceLock());
    f();
  }
  IGraphicsWindow& WindowObject() { return *static_cast<IGraphicsWindow*>(plug->Editor()); }
  bool Eventually(const std::function<bool()>& condition, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 5) {
      bool met = false;
      Locked([&] { met = condition(); });
      if (met) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Nothing is waiting to be painted.
  bool Settled() {
    IBox dirty;
    return !plug->Editor()->GatherDirtyBox(dirty);
  }

  Window EditorWindow() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    XQueryTree(display, hostWindow, &root, &parent, &children, &n);
    const Window child = n > 0 ? children[0] : 0;
    if (children) XFree(children);
    return child;
  }
  void WindowSize(Window w, int& width, int& height) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned wu = 0, hu = 0, border = 0, depth = 0;
    XGetGeometry(display, w, &root, &x, &y, &wu, &hu, &border, &depth);
    width = static_cast<int>(wu);
    height = static_cast<int>(hu);
  }

  // Pointer actions in root coordinates; the host window sits at the root's origin.
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  void Button(bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  void Click(int x, int y, int button = 1) {
    MoveTo(x, y);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // Waits for the editor to show a view of that size, in its window and the host's, and for its
  // window to show exactly what its surface holds (saved as a shot of that name).
  void ExpectView(const ViewShot& view) {
    ASSERT_TRUE(Eventually(
        [&] {
          return plug->Editor()->Width() == view.width && plug->Editor()->Height() == view.height &&
                 Settled();
        },
        10000))
        << view.name;
    int width = 0, height = 0;
    ASSERT_TRUE(Eventually([&] {
      WindowSize(editorWindow, width, height);
      return width == view.width && height == view.height;
    })) << view.name;
    WindowSize(hostWindow, width, height);
    EXPECT_EQ(width, view.width) << view.name;
    EXPECT_EQ(height, view.height) << view.name;
    // The server may still be drawing what the editor sent just before.
    int differing = -1;
    for (int attempt = 0; attempt < 20 && differing != 0; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      differing = ShotDiffersFromSurface(view.name, view.width, view.height);
    }
    EXPECT_EQ(differing, 0) << view.name;
  }

  // Opens the view selector's size list with a right press and picks one of its rows.
  void PickSize(int selectorX, int selectorY, int row) {
    Click(selectorX, selectorY, 3);
    Window list = 0;
    ASSERT_TRUE(Eventually([&] {
      X11Popup* popup = WindowObject().Popup();
      list = popup ? popup->Handle() : 0;
      return list != 0;
    }));
    int width = 0, height = 0, x = 0, y = 0;
    WindowSize(list, width, height);
    Window child = 0;
    XTranslateCoordinates(display, list, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int rowHeight = (height - 2) / kViewSizeCount;
    Click(x + width / 2, y + 1 + rowHeight * row + rowHeight / 2);
  }

  // One audio block, after which the plug-in sends what its on-screen keyboard played; the
  // loudest sample.
  float ProcessBlock() {
    std::vector<float> left(kBlock), right(kBlock);
    float* outputs[2] = {left.data(), right.data()};
    effect->processReplacing(effect, nullptr, outputs, kBlock);
    float peak = 0.0f;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    return peak;
  }

  std::vector<TestHost::Call> CallsFor(int param) {
    std::vector<TestHost::Call> calls;
    Locked([&] {
      for (const TestHost::Call& call : host.calls) {
        const bool edit = call.opcode == audioMasterBeginEdit ||
                          call.opcode == audioMasterEndEdit || call.opcode == audioMasterAutomate;
        if (edit && call.index == param) calls.push_back(call);
      }
    });
    return calls;
  }
  // The edit notifications the host got for a parameter, in order, and the last value
  // automated.
  std::vector<int32_t> EditOpcodes(int param, float* lastValue) {
    std::vector<int32_t> opcodes;
    for (const TestHost::Call& call : CallsFor(param)) {
      if (!opcodes.empty() && call.opcode == audioMasterAutomate &&
          opcodes.back() == audioMasterAutomate) {
        *lastValue = call.opt;
        continue;
      }
      opcodes.push_back(call.opcode);
      if (call.opcode == audioMasterAutomate) *lastValue = call.opt;
    }
    return opcodes;
  }

  // The editor window's pixels, saved as build/gui-shots/<name>.png, against the surface.
  int ShotDiffersFromSurface(const char* name, int width, int height) {
    XImage* image = XGetImage(display, editorWindow, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return -1;
    std::vector<uint32_t> shown(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        shown[static_cast<std::size_t>(y) * width + x] =
            0xFF000000u | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
    std::filesystem::create_directories(ZELK_GUI_SHOTS_DIR);
    const std::vector<uint8_t> png = EncodeRgbaPng(width, height, shown);
    std::ofstream(std::string(ZELK_GUI_SHOTS_DIR) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    int differing = 0;
    Locked([&] {
      IGraphicsCore* core = plug->Editor();
      if (core->Width() != width || core->Height() != height) {
        differing = -1;
        return;
      }
      const uint32_t* surface = core->SurfacePixels();
      for (std::size_t i = 0; i < shown.size(); ++i) {
        if ((shown[i] & 0xFFFFFF) != (surface[i] & 0xFFFFFF)) ++differing;
      }
    });
    return differing;
  }

  static constexpr int kBlock = 512;
  static XvfbServer* server;
  Display* display = nullptr;
  Window hostWindow = 0;
  Window editorWindow = 0;
  TestHost host;
  SynthPlug* plug = nullptr;  // deleted by effClose
  AEffect* effect = nullptr;
};

XvfbServer* EditorInHost::server = nullptr;

TEST_F(EditorInHost, DraggingTheCutoffKnobUpAutomatesIt) {
  const float before = Param(kParamCutoff);
  ASSERT_LT(before, 0.8f);
  // The knob is 36 pixels high: 36 pixels of drag are a sixth of its range.
  MoveTo(440, 295);
  Button(true);
  for (int y = 286; y >= 259; y -= 9) MoveTo(440, y);
  Button(false);
  ASSERT_TRUE(Eventually([&] { return host.Count(audioMasterEndEdit) > 0; }));
  EXPECT_NEAR(Param(kParamCutoff), before + 1.0f / 6, 0.002f);
  // Runs of automation collapse to one entry.
  float automated = -1.0f;
  EXPECT_EQ(EditOpcodes(kParamCutoff, &automated),
            (std::vector<int32_t>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}));
  EXPECT_FLOAT_EQ(automated, Param(kParamCutoff));
}

TEST_F(EditorInHost, ClickingASwitchTogglesItsParameter) {
  const float before = Param(kParamShape1);
  Click(133, 167);
  ASSERT_TRUE(Eventually([&] { return host.Count(audioMasterEndEdit) > 0; }));
  EXPECT_EQ(Param(kParamShape1), before == 0.0f ? 1.0f : 0.0f);
  // The press changes the value before the core announces the edit.
  float automated = -1.0f;
  EXPECT_EQ(EditOpcodes(kParamShape1, &automated),
            (std::vector<int32_t>{audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit}));
  EXPECT_EQ(automated, Param(kParamShape1));
}

TEST_F(EditorInHost, AKeyPlaysAndItsNotesReachTheHostAfterTheNextBlock) {
  int key = -1;
  Locked(
      [&] { key = plug->Editor()->WidgetIndexAt(565, 500) - plug->EditorSide().FirstKeyIndex(); });
  ASSERT_GE(key, 0);
  ASSERT_LT(key, SynthEditor::kKeys);
  const int note = SynthEditor::kKeyboardLowNote + key;
  MoveTo(565, 500);
  Button(true);
  ASSERT_TRUE(Eventually([&] { return plug->EditorSide().KeyHeld(key); }));
  Locked([&] { EXPECT_TRUE(host.midiOut.empty()); });
  EXPECT_GT(ProcessBlock(), 1e-4f);
  Locked([&] {
    ASSERT_EQ(host.midiOut.size(), 1u);
    EXPECT_EQ(host.midiOut[0].status, 0x90);
    EXPECT_EQ(host.midiOut[0].data1, note);
    EXPECT_GT(host.midiOut[0].data2, 0);
  });
  Button(false);
  ASSERT_TRUE(Eventually([&] { return !plug->EditorSide().KeyHeld(key); }));
  ProcessBlock();
  Locked([&] {
    ASSERT_EQ(host.midiOut.size(), 2u);
    EXPECT_EQ(host.midiOut[1].status, 0x80);
    EXPECT_EQ(host.midiOut[1].data1, note);
  });
}

TEST_F(EditorInHost, NeitherAudioNorTheHostWaitsWhileTheEditorPaints) {
  using namespace std::chrono;
  auto* slow = new SlowPaintWidget(plug, milliseconds(150));
  // Dirty from the start, so the next tick paints it.
  Locked([&] { plug->Editor()->AddWidget(slow); });
  const auto giveUp = steady_clock::now() + seconds(5);
  while (!slow->painting && steady_clock::now() < giveUp) std::this_thread::yield();
  ASSERT_TRUE(slow->painting) << "the slow widget was never painted";
  // Blocks and idle calls made while the paint lasts each return long before it ends.
  int calls = 0;
  auto longest = steady_clock::duration::zero();
  while (slow->painting) {
    const auto start = steady_clock::now();
    ProcessBlock();
    Dispatch(effEditIdle);
    longest = std::max(longest, steady_clock::now() - start);
    ++calls;
  }
  EXPECT_GT(calls, 1);
  EXPECT_LT(duration_cast<milliseconds>(longest).count(), 50);
}

TEST_F(EditorInHost, EveryViewShowsWhatTheSurfaceHolds) {
  std::vector<float> params;
  for (int i = 0; i < kParamCount; ++i) params.push_back(Param(i));
  EXPECT_EQ(ShotDiffersFromSurface("start", 1000, 524), 0);
  for (const ViewShot& view : kViewTour) {
    Click(view.selectorX, view.selectorY);
    ExpectView(view);
  }
  for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(Param(i), params[i]) << "parameter " << i;
}

// The size list picks 200 %; the host's window grows with the editor, the host is told the new
// size at its next idle call (once), and the selector then tours the four large views.
TEST_F(EditorInHost, TheSizeListShowsTheLargeViewsAndTheHostWindowFollows) {
  std::vector<float> params;
  for (int i = 0; i < kParamCount; ++i) params.push_back(Param(i));
  // The sizes the host was told, one idle call after another.
  const auto toldAtIdle = [&] {
    const size_t before = host.calls.size();
    Dispatch(effEditIdle);
    std::vector<std::pair<int, int>> told;
    for (size_t i = before; i < host.calls.size(); ++i)
      if (host.calls[i].opcode == audioMasterSizeWindow)
        told.emplace_back(host.calls[i].index, static_cast<int>(host.calls[i].value));
    return told;
  };
  using Told = std::vector<std::pair<int, int>>;
  EXPECT_EQ(toldAtIdle(), Told{});
  PickSize(48, 319, 3);
  ExpectView({"200-keyboard", 0, 0, 2000, 1048});
  ERect* rect = nullptr;
  ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 2000);
  EXPECT_EQ(rect->bottom - rect->top, 1048);
  EXPECT_EQ(toldAtIdle(), (Told{{2000, 1048}}));
  EXPECT_EQ(toldAtIdle(), Told{});
  for (const ViewShot& view : kLargeViewTour) {
    Click(view.selectorX, view.selectorY);
    ExpectView(view);
  }
  PickSize(96, 638, 1);
  ExpectView({"back-to-100", 0, 0, 1000, 524});
  EXPECT_EQ(toldAtIdle(), (Told{{1000, 524}}));
  for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(Param(i), params[i]) << "parameter " << i;
}

// At 200 % the cutoff knob turns by a sixth for 72 pixels of drag, as by 36 at 100 %, and a key
// pressed where it lies plays.
TEST_F(EditorInHost, At200PercentKnobsAndKeysActAsAt100) {
  PickSize(48, 319, 3);
  ExpectView({"200-for-gestures", 0, 0, 2000, 1048});
  const float before = Param(kParamCutoff);
  MoveTo(880, 590);
  Button(true);
  for (int y = 572; y >= 518; y -= 18) MoveTo(880, y);
  Button(false);
  ASSERT_TRUE(Eventually([&] { return host.Count(audioMasterEndEdit) > 0; }));
  EXPECT_NEAR(Param(kParamCutoff), before + 1.0f / 6, 0.002f);

  int key = -1;
  Locked([&] {
    key = plug->Editor()->WidgetIndexAt(1130, 1000) - plug->EditorSide().FirstKeyIndex();
  });
  int keyAt100 = -1;
  ASSERT_GE(key, 0);
  MoveTo(1130, 1000);
  Button(true);
  ASSERT_TRUE(Eventually([&] { return plug->EditorSide().KeyHeld(key); }));
  Button(false);
  ASSERT_TRUE(Eventually([&] { return !plug->EditorSide().KeyHeld(key); }));
  PickSize(48 * 2, 319 * 2, 1);
  ExpectView({"100-for-gestures", 0, 0, 1000, 524});
  Locked([&] {
    keyAt100 = plug->Editor()->WidgetIndexAt(565, 500) - plug->EditorSide().FirstKeyIndex();
  });
  EXPECT_EQ(key, keyAt100);
}

// A host that states a scale factor while the editor is open has it resized to that size.
TEST_F(EditorInHost, TheHostsScaleFactorResizesAnOpenEditor) {
  EXPECT_EQ(Dispatch(effVendorSpecific, kHostScaleIndex, kHostScaleValue, nullptr, 2.0f), 1);
  ExpectView({"200-from-the-host", 0, 0, 2000, 1048});
  // Once the user picks a size, the host's factor no longer changes it.
  PickSize(96, 638, 1);
  ExpectView({"100-picked", 0, 0, 1000, 524});
  EXPECT_EQ(Dispatch(effVendorSpecific, kHostScaleIndex, kHostScaleValue, nullptr, 1.5f), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Locked([&] { EXPECT_EQ(plug->Editor()->Width(), 1000); });
}

// A host that states a scale factor before opening the editor gets it at that size, and its
// window grows to it; the size is not kept as the user's choice.
TEST_F(EditorInHost, TheHostsScaleFactorGivesTheStartingSize) {
  Dispatch(effEditClose);
  SynthPlug* scaled = new SynthPlug(host.Callback());
  AEffect* other = scaled->Effect();
  auto dispatch = [other](int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return other->dispatcher(other, opcode, index, value, ptr, opt);
  };
  dispatch(effOpen, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(dispatch(effVendorSpecific, kHostScaleIndex, kHostScaleValue, nullptr, 1.5f), 1);
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow)),
                     0.0f),
            1);
  ERect* rect = nullptr;
  ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect, 0.0f), 1);
  EXPECT_EQ(rect->right - rect->left, 1500);
  EXPECT_EQ(rect->bottom - rect->top, 786);
  // The editor opened in the host's window at its size and grew it, as a view change does.
  int width = 0, height = 0;
  EXPECT_TRUE(Eventually([&] {
    WindowSize(hostWindow, width, height);
    return width == 1500 && height == 786;
  })) << width
      << " x " << height;
  dispatch(effEditClose, 0, 0, nullptr, 0.0f);
  dispatch(effClose, 0, 0, nullptr, 0.0f);
  EXPECT_FALSE(std::filesystem::exists(ViewSizeStore::FilePath()));
  ASSERT_EQ(
      Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow))), 1);
  editorWindow = EditorWindow();
}

}  // namespace

}  // namespace zelk
