// One instance driven from several threads at once, as a host and the editor drive it: the
// audio thread renders 32-frame blocks with MIDI, the host's other thread automates every
// parameter, switches programs and saves and restores chunks, and the editor edits parameters.
// In the first case the editor's edits come from a thread of the test (SetParameterFromGUI, as
// its widgets make them); in the second the editor window is open on a private X server, its own
// thread painting, and the pointer drags its knobs, plays its keys and switches its views. Each
// run is bounded in time; scripts/test-sanitizers.sh runs them under ThreadSanitizer, which
// reports any data race.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "synth/SynthPlug.h"
#include "tests/support/XvfbServer.h"
#include "tests/support/AudioBounds.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"
// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using zelk::synth::SynthPlug;

namespace zelk {

namespace {

using namespace std::chrono_literals;

constexpr auto kRunTime = 1500ms;
// A thread still busy this long after being told to stop is taken as deadlocked.
constexpr auto kStopLimit = 60s;
constexpr int kBlock = 32;

struct Worker {
  Worker(const char* n, std::function<void()> r) : name(n), round(std::move(r)) {}

  const char* name;
  std::function<void()> round;
  std::atomic<long> rounds{0};
  std::atomic<bool> done{false};
  std::thread thread;
};

// The instance, running, and the rounds of the audio and the host thread.
class ThreadSafety : public ::testing::Test {
protected:
  void SetUp() override { instance.Start(44100.0f, kBlock); }

  void AudioRound() {
    midi.Clear();
    const int events = static_cast<int>(audioRandom() % 4);
    for (int i = 0; i < events; ++i) {
      const auto key = static_cast<uint8_t>(36 + audioRandom() % 48);
      const auto offset = static_cast<int32_t>(audioRandom() % kBlock);
      switch (audioRandom() % 6) {
        case 0:
        case 1:
          midi.Add(offset, 0x90, key, 100);
          break;
        case 2:
        case 3:
          midi.Add(offset, 0x80, key, 0);
          break;
        case 4:
          midi.Add(offset, 0xB0, static_cast<uint8_t>(audioRandom() % 128), key);
          break;
        default:
          midi.Add(offset, 0xE0, 0, key);
          break;
      }
    }
    instance.Dispatch(effProcessEvents, 0, 0, midi.Events());
    float* outputs[2] = {left.data(), right.data()};
    effect->processReplacing(effect, nullptr, outputs, kBlock);
    if (FirstSampleOutOfBounds(left.data(), kBlock) >= 0 ||
        FirstSampleOutOfBounds(right.data(), kBlock) >= 0) {
      audioOutOfBounds = true;
    }
    host.time.samplePos += kBlock;
  }

  void HostRound() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < effect->numParams; ++i) effect->setParameter(effect, i, unit(hostRandom));
    instance.Dispatch(effSetProgram, 0, static_cast<intptr_t>(hostRandom() % 100));
    instance.SetChunk(instance.Chunk(false), false);
    if (hostRandom() % 8 == 0) instance.SetChunk(instance.Chunk(true), true);
    char text[256];
    for (int i = 0; i < effect->numParams; ++i) {
      effect->getParameter(effect, i);
      instance.Dispatch(effGetParamDisplay, i, 0, text);
    }
  }

  // Runs every worker's rounds side by side for kRunTime.
  void RunTogether(std::vector<Worker*> workers) {
    std::atomic<bool> stop{false};
    for (Worker* worker : workers) {
      worker->thread = std::thread([worker, &stop] {
        while (!stop.load()) {
          worker->round();
          ++worker->rounds;
        }
        worker->done = true;
      });
    }
    std::this_thread::sleep_for(kRunTime);
    stop = true;
    const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
    for (Worker* worker : workers) {
      while (!worker->done.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
          // A deadlocked thread cannot be joined: report and end the run.
          std::fprintf(stderr, "deadlock: the %s thread did not stop (%ld rounds done)\n",
                       worker->name, worker->rounds.load());
          std::abort();
        }
        std::this_thread::sleep_for(10ms);
      }
      worker->thread.join();
    }
    for (const Worker* worker : workers) EXPECT_GT(worker->rounds.load(), 0) << worker->name;
    EXPECT_FALSE(audioOutOfBounds.load());
    EXPECT_EQ(host.MalformedLists(), 0);
  }

  TestHost host{TestHost::Mode::kLean};
  InProcessEffect instance{host.Callback()};
  AEffect* effect = instance.Effect();
  std::atomic<bool> audioOutOfBounds{false};
  std::mt19937 audioRandom{1}, hostRandom{2}, editorRandom{3};
  MidiList midi;
  std::array<float, kBlock> left{}, right{};
};

// Where the pointer goes in the full-size view with keyboard, and the view selector's presses
// that tour the other three views and come back to it.
constexpr int kCutoffKnobX = 440, kCutoffKnobY = 295;
constexpr int kKeyX = 565, kKeyY = 500;
constexpr std::pair<int, int> kViewTour[] = {{60, 310}, {30, 310}, {50, 250}, {30, 235}};

}  // namespace

TEST_F(ThreadSafety, AudioAutomationProgramsChunksAndEditorEditsTogether) {
  Worker audio("audio", [&] { AudioRound(); });
  Worker hostThread("host", [&] { HostRound(); });
  Worker editor("editor", [&] {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SynthPlug& plug = instance.Plug();
    for (int i = 0; i < effect->numParams; ++i) plug.SetParameterFromGUI(i, unit(editorRandom));
  });
  RunTogether({&audio, &hostThread, &editor});
}

TEST_F(ThreadSafety, AudioAndHostWhileTheEditorWindowPaintsAndIsPlayed) {
  XvfbServer server("1280x800x24");
  if (!server.Running()) GTEST_SKIP() << "X11 tests skipped: " << server.Problem();
  Display* display = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(display, nullptr);
  const Window hostWindow =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1000, 524, 0, 0, 0);
  XMapWindow(display, hostWindow);
  XSync(display, False);
  auto* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow));
  ASSERT_EQ(instance.Dispatch(effEditOpen, 0, 0, parent), 1);

  Worker audio("audio", [&] { AudioRound(); });
  Worker hostThread("host", [&] {
    HostRound();
    instance.Dispatch(effEditIdle);
  });
  // The pointer's own connection: one drag of the cutoff knob, one key played, one view tour.
  Display* pointerDisplay = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(pointerDisplay, nullptr);
  auto move = [&](int x, int y) { XTestFakeMotionEvent(pointerDisplay, -1, x, y, CurrentTime); };
  auto button = [&](bool down) {
    XTestFakeButtonEvent(pointerDisplay, 1, down ? True : False, CurrentTime);
  };
  Worker pointer("pointer", [&] {
    move(kCutoffKnobX, kCutoffKnobY);
    button(true);
    for (int dy = 0; dy < 40; dy += 4) move(kCutoffKnobX, kCutoffKnobY - dy);
    for (int dy = 40; dy > 0; dy -= 4) move(kCutoffKnobX, kCutoffKnobY - dy);
    button(false);
    move(kKeyX, kKeyY);
    button(true);
    XSync(pointerDisplay, False);
    std::this_thread::sleep_for(20ms);
    button(false);
    for (const auto& [x, y] : kViewTour) {
      move(x, y);
      button(true);
      button(false);
    }
    XSync(pointerDisplay, False);
    std::this_thread::sleep_for(50ms);
  });
  RunTogether({&audio, &hostThread, &pointer});
  // The drags reached the knob: the editor told the host of its edits.
  EXPECT_GT(host.Count(audioMasterBeginEdit), 0);

  EXPECT_EQ(instance.Dispatch(effEditClose), 1);
  XCloseDisplay(pointerDisplay);
  XDestroyWindow(display, hostWindow);
  XCloseDisplay(display);
}

}  // namespace zelk
