#include <gtest/gtest.h>

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "editor/StartupSweep.h"
#include "graphics/IGraphicsCore.h"
#include "graphics/IGraphicsWindow.h"
#include "lv2/Lv2Message.h"
#include "lv2/Lv2Ports.h"
#include "lv2/Lv2Uris.h"
#include "lv2/ui/Lv2UiPlug.h"
#include "synth/ParamTable.h"
#include "tests/support/HostWindow.h"
#include "tests/support/XvfbServer.h"
// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using zelk::editor::IndicatorLevels;
using zelk::editor::StartupSweep;
using zelk::editor::SynthEditor;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IGraphicsWindow;
using zelk::graphics::IWidget;
using zelk::platform::ILockGuard;

namespace zelk {

namespace {

using zelk::lv2::Lv2Message;
using zelk::lv2::Lv2UiPlug;

// What the UI sent its host: port writes, touches and resizes, in order.
struct Sent {
  enum class Kind { kPort, kAtom, kTouch, kResize };
  Kind kind;
  uint32_t port = 0;
  float value = 0.0f;
  std::vector<uint8_t> atom;
  bool grabbed = false;
  int width = 0, height = 0;
};

// The editor's LV2 UI in a host's X11 window under a private Xvfb, driven with XTest; the host
// records what the UI writes.
class Lv2UiInHost : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server = new XvfbServer("1280x800x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!server->Running()) GTEST_SKIP() << "X11 tests skipped: " << server->Problem();
    // Every editor starts at 100 %: no size chosen before (a folder of this process's own), no
    // desktop scale.
    config = std::filesystem::temp_directory_path() / ("zelk-lv2-ui-" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    unsetenv("GDK_SCALE");
    host = std::make_unique<HostWindow>(*server, 1000, 524);
    ASSERT_TRUE(host->Open());
    display = host->Display();
    map = {this, [](LV2_URID_Map_Handle h, const char* uri) {
             auto& ids = static_cast<Lv2UiInHost*>(h)->ids;
             return ids.emplace(uri, static_cast<LV2_URID>(ids.size() + 1)).first->second;
           }};
    resize = {this, [](LV2UI_Feature_Handle h, int width, int height) {
                Sent s;
                s.kind = Sent::Kind::kResize;
                s.width = width;
                s.height = height;
                static_cast<Lv2UiInHost*>(h)->sent.push_back(s);
                return 0;
              }};
    touch = {this, [](LV2UI_Feature_Handle h, uint32_t port, bool grabbed) {
               Sent s;
               s.kind = Sent::Kind::kTouch;
               s.port = port;
               s.grabbed = grabbed;
               static_cast<Lv2UiInHost*>(h)->sent.push_back(s);
             }};
    ui = std::make_unique<Lv2UiPlug>(
        Lv2UiPlug::Host{&map, &Write, this, &resize, &touch, HostScale()});
    widget = static_cast<::Window>(reinterpret_cast<uintptr_t>(ui->Open(host->Parent())));
    ASSERT_NE(widget, 0u);
    ASSERT_TRUE(Eventually([] { return StartupSweep::SweepDone(); }, 10000));
  }

  void TearDown() override {
    ui.reset();
    host.reset();
    if (!config.empty()) std::filesystem::remove_all(config);
  }

  // The scale factor the host gives the UI; none.
  virtual double HostScale() const { return 0.0; }

  static void Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                    const void* buffer) {
    auto* self = static_cast<Lv2UiInHost*>(controller);
    Sent s;
    s.kind = format == 0 ? Sent::Kind::kPort : Sent::Kind::kAtom;
    s.port = port;
    if (format == 0) {
      s.value = *static_cast<const float*>(buffer);
    } else {
      const auto* bytes = static_cast<const uint8_t*>(buffer);
      s.atom.assign(bytes, bytes + size);
    }
    self->sent.push_back(s);
  }

  IGraphicsWindow& EditorWindow() { return *static_cast<IGraphicsWindow*>(ui->Editor()); }
  void Locked(const std::function<void()>& f) {
    ILockGuard window(EditorWindow().WindowLock());
    ILockGuard instance(ui->InstanceLock());
    f();
  }
  bool Eventually(const std::function<bool()>& condition, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 5) {
      bool met = false;
      Locked([&] { met = condition(); });
      if (met) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The first widget bound to a parameter.
  IWidget* WidgetOf(int param) {
    IGraphicsCore* core = ui->Editor();
    for (int i = 0; i < core->NWidgets(); ++i) {
      if (core->WidgetAt(i)->paramIndex == param) return core->WidgetAt(i);
    }
    return nullptr;
  }
  std::vector<Sent> Take() {
    ui->Idle();
    std::vector<Sent> out;
    out.swap(sent);
    return out;
  }
  // One message on the plug-in's notify port, as the host passes it on.
  void Notify(const std::function<void(zelk::lv2::Lv2MessageWriter&)>& write) {
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &map);
    lv2_atom_forge_set_buffer(&forge, notified, sizeof notified);
    const zelk::lv2::Lv2Urids urids(map);
    zelk::lv2::Lv2MessageWriter writer(urids, forge);
    write(writer);
    const auto* atom = reinterpret_cast<const LV2_Atom*>(notified);
    ui->PortEvent(zelk::lv2::kPortNotify, sizeof(LV2_Atom) + atom->size, urids.atomEventTransfer,
                  notified);
  }
  LV2_URID Map(const char* uri) { return map.map(map.handle, uri); }
  LV2_URID MessageType(const Sent& s) {
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(s.atom.data());
    return s.atom.size() >= sizeof(LV2_Atom_Object) ? object->body.otype : 0;
  }
  static XvfbServer* server;
  std::filesystem::path config;
  std::unique_ptr<HostWindow> host;
  Display* display = nullptr;
  ::Window widget = 0;
  std::map<std::string, LV2_URID> ids;
  LV2_URID_Map map;
  LV2UI_Resize resize;
  LV2UI_Touch touch;
  std::vector<Sent> sent;
  uint8_t notified[512];
  std::unique_ptr<Lv2UiPlug> ui;
};

XvfbServer* Lv2UiInHost::server = nullptr;

TEST_F(Lv2UiInHost, OpensAtFullSizePaintedAndAsksForTheEngineState) {
  unsigned width = 0, height = 0, border = 0, depth = 0;
  int x = 0, y = 0;
  ::Window root = 0;
  XGetGeometry(display, widget, &root, &x, &y, &width, &height, &border, &depth);
  EXPECT_EQ(width, 1000u);
  EXPECT_EQ(height, 524u);
  bool asked = false, sized = false;
  for (const Sent& s : sent) {
    asked = asked || (s.kind == Sent::Kind::kAtom && s.port == zelk::lv2::kPortEventsIn &&
                      MessageType(s) == Map(zelk::lv2::kMsgUiOnUri));
    sized = sized || (s.kind == Sent::Kind::kResize && s.width == 1000 && s.height == 524);
  }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(sized);
  // Painted: the window shows the skin, many colours rather than one.
  ASSERT_TRUE(Eventually([&] {
    IBox dirty;
    return !ui->Editor()->GatherDirtyBox(dirty);
  }));
  XImage* image = XGetImage(display, widget, 0, 0, 1000, 524, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  std::map<unsigned long, int> colours;
  for (int py = 0; py < 524; py += 7) {
    for (int px = 0; px < 1000; px += 7) ++colours[XGetPixel(image, px, py)];
  }
  XDestroyImage(image);
  EXPECT_GT(colours.size(), 50u);
}

// The host's port values move the knobs; the plug-in's messages move what shows engine state.
TEST_F(Lv2UiInHost, PortEventsAndNotificationsMoveTheWidgets) {
  IWidget* cutoff = WidgetOf(kParamCutoff);
  ASSERT_NE(cutoff, nullptr);
  const float hz = 1000.0f;
  ui->PortEvent(kParamCutoff, sizeof hz, 0, &hz);
  const double expected = ui->ParamAt(kParamCutoff)->ToNormalized(1000.0);
  EXPECT_EQ(cutoff->value.load(), expected);

  auto notify = [&](const std::function<void(zelk::lv2::Lv2MessageWriter&)>& write) {
    Notify(write);
  };
  // The exact value the engine moved a parameter to, beyond port precision.
  notify([](auto& w) { w.Param(kParamDrive, 3.3333333333, false); });
  EXPECT_EQ(ui->ParamAt(kParamDrive)->Value(), 3.3333333333);
  notify([](auto& w) { w.KeyState(SynthEditor::kKeyboardLowNote + 5, true); });
  IGraphicsCore* core = ui->Editor();
  EXPECT_EQ(core->WidgetAt(ui->EditorSide().FirstKeyIndex() + 5)->value.load(), 1.0);
  IndicatorLevels levels;
  levels.voices[3] = 0.5;
  notify([&](auto& w) { w.Lights(levels); });
  EXPECT_EQ(core->WidgetAt(ui->EditorSide().VoiceLightIndex(3))->value.load(), 0.5);
  notify([](auto& w) { w.Wheel(1.0, true); });
  EXPECT_EQ(core->WidgetAt(ui->EditorSide().PitchWheelIndex())->value.load(), 1.0);
  // A message cut short is ignored.
  ui->PortEvent(zelk::lv2::kPortNotify, 4, zelk::lv2::Lv2Urids(map).atomEventTransfer, notified);
}

// Values the engine moved and the host's port does not hold are written to their ports, so the
// host's controls follow a program change; the host's own moves and their port events are not
// written back.
TEST_F(Lv2UiInHost, EngineMovedValuesAreWrittenToTheirPorts) {
  Take();
  auto portWrites = [&] {
    std::vector<std::pair<uint32_t, float>> writes;
    for (const Sent& s : Take()) {
      if (s.kind == Sent::Kind::kPort) writes.emplace_back(s.port, s.value);
    }
    return writes;
  };
  using Writes = std::vector<std::pair<uint32_t, float>>;
  Notify([](auto& w) { w.Param(kParamCutoff, 1234.56789, true); });
  Notify([](auto& w) { w.Param(kParamVoiceMode, 3.0, true); });
  EXPECT_EQ(portWrites(),
            (Writes{{kParamCutoff, static_cast<float>(1234.56789)}, {kParamVoiceMode, 3.0f}}));
  EXPECT_EQ(ui->ParamAt(kParamCutoff)->Value(), 1234.56789);
  // The host passes the written value back as a port event: nothing goes out again.
  const float echo = static_cast<float>(1234.56789);
  ui->PortEvent(kParamCutoff, sizeof echo, 0, &echo);
  EXPECT_EQ(ui->ParamAt(kParamCutoff)->Value(), 1234.56789);
  // A value the host's port set, which the plug-in reports back exactly.
  Notify([](auto& w) { w.Param(kParamDrive, 4.25, false); });
  // Beyond the range: the port gets the range's end.
  Notify([](auto& w) { w.Param(kParamResonance, 7.0, true); });
  EXPECT_EQ(portWrites(), (Writes{{kParamResonance, 1.0f}}));
}

// A drag on a knob writes its port, between a touch and its release; the keyboard sends notes.
TEST_F(Lv2UiInHost, KnobDragWritesItsPortAndKeysSendNotes) {
  IWidget* cutoff = WidgetOf(kParamCutoff);
  ASSERT_NE(cutoff, nullptr);
  Take();
  const double before = cutoff->value.load();
  const int x = (cutoff->box.left + cutoff->box.right) / 2;
  const int y = (cutoff->box.top + cutoff->box.bottom) / 2;
  host->MoveTo(x, y);
  host->Button(true);
  for (int step = 1; step <= 8; ++step)
    host->MoveTo(x, y + 5 * step);  // down: it starts at its maximum
  host->Button(false);
  ASSERT_TRUE(Eventually([&] { return cutoff->value.load() != before; }));
  std::vector<Sent> out = Take();
  std::vector<Sent::Kind> kinds;
  float last = -1.0f;
  for (const Sent& s : out) {
    if (s.port != kParamCutoff) continue;
    if (kinds.empty() || kinds.back() != s.kind) kinds.push_back(s.kind);
    if (s.kind == Sent::Kind::kPort) last = s.value;
  }
  EXPECT_EQ(kinds,
            (std::vector<Sent::Kind>{Sent::Kind::kTouch, Sent::Kind::kPort, Sent::Kind::kTouch}));
  EXPECT_EQ(last, static_cast<float>(ui->ParamAt(kParamCutoff)->Value()));

  ui->EditorSide().PlayGuiKey(7, 100, true);
  out = Take();
  ASSERT_EQ(out.size(), 1u);
  const auto* atom = reinterpret_cast<const LV2_Atom*>(out[0].atom.data());
  const Lv2Message m = Lv2Message::Read(zelk::lv2::Lv2Urids(map), *atom);
  EXPECT_EQ(m.kind, Lv2Message::Kind::kKey);
  EXPECT_EQ(m.note, SynthEditor::kKeyboardLowNote + 7);
  EXPECT_EQ(m.velocity, 100);
}

// The view selector rebuilds the editor at another size, which the host is asked for.
TEST_F(Lv2UiInHost, ViewSelectorResizesTheUi) {
  Take();
  host->Click(60, 310);
  ASSERT_TRUE(Eventually([&] { return ui->Editor()->Height() == 348; }));
  bool resized = false;
  for (const Sent& s : Take()) {
    resized = resized || (s.kind == Sent::Kind::kResize && s.width == 1000 && s.height == 348);
  }
  EXPECT_TRUE(resized);
}

// A host that gives a scale factor of 2 gets the 200 % view, as under VST 2.4.
class Lv2UiInScaledHost : public Lv2UiInHost {
protected:
  double HostScale() const override { return 2.0; }
};

TEST_F(Lv2UiInScaledHost, OpensAtTheHostsScale) {
  EXPECT_EQ(ui->Editor()->Width(), 2000);
  EXPECT_EQ(ui->Editor()->Height(), 1048);
  bool sized = false;
  for (const Sent& s : sent) {
    sized = sized || (s.kind == Sent::Kind::kResize && s.width == 2000 && s.height == 1048);
  }
  EXPECT_TRUE(sized);
}

}  // namespace

}  // namespace zelk
