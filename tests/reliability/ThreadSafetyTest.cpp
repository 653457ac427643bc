// One instance driven from three threads at once, as a host and the editor drive it: the audio
// thread renders 32-frame blocks with MIDI, the host's other thread automates every parameter,
// switches programs and saves and restores chunks, and an editor thread edits parameters the way
// its widgets do (SetParameterFromGUI). The run is bounded in time; scripts/test-sanitizers.sh
// runs it under ThreadSanitizer, which reports any data race. The editor window's own thread
// (painting and mouse input, which read widget values without the lock) needs a display and is
// not part of this run.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "synth/SynthPlug.h"
#include "tests/reliability/AudioBounds.h"
#include "tests/reliability/InProcessEffect.h"
#include "tests/reliability/LeanHost.h"
#include "tests/reliability/MidiList.h"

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

}  // namespace

TEST(ThreadSafety, AudioAutomationProgramsChunksAndEditorEditsTogether) {
  LeanHost host;
  InProcessEffect instance(host.Callback());
  AEffect* effect = instance.Effect();
  instance.Dispatch(effOpen);
  instance.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  instance.Dispatch(effSetBlockSize, 0, kBlock);
  instance.Dispatch(effMainsChanged, 0, 1);

  std::atomic<bool> audioOutOfBounds{false};
  std::mt19937 audioRandom(1), hostRandom(2), editorRandom(3);
  MidiList midi;
  std::array<float, kBlock> left{}, right{};

  std::array<Worker, 3> workers{{
      {"audio", [&] {
         midi.Clear();
         const int events = static_cast<int>(audioRandom() % 4);
         for (int i = 0; i < events; ++i) {
           const auto key = static_cast<uint8_t>(36 + audioRandom() % 48);
           const auto offset = static_cast<int32_t>(audioRandom() % kBlock);
           switch (audioRandom() % 6) {
             case 0: case 1: midi.Add(offset, 0x90, key, 100); break;
             case 2: case 3: midi.Add(offset, 0x80, key, 0); break;
             case 4: midi.Add(offset, 0xB0, static_cast<uint8_t>(audioRandom() % 128), key); break;
             default: midi.Add(offset, 0xE0, 0, key); break;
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
       }},
      {"host", [&] {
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
       }},
      {"editor", [&] {
         std::uniform_real_distribution<double> unit(0.0, 1.0);
         SynthPlug& plug = instance.Plug();
         for (int i = 0; i < effect->numParams; ++i) plug.SetParameterFromGUI(i, unit(editorRandom));
       }},
  }};

  std::atomic<bool> stop{false};
  for (Worker& worker : workers) {
    worker.thread = std::thread([&worker, &stop] {
      while (!stop.load()) {
        worker.round();
        ++worker.rounds;
      }
      worker.done = true;
    });
  }
  std::this_thread::sleep_for(kRunTime);
  stop = true;
  const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
  for (Worker& worker : workers) {
    while (!worker.done.load()) {
      if (std::chrono::steady_clock::now() > deadline) {
        // A deadlocked thread cannot be joined: report and end the run.
        std::fprintf(stderr, "deadlock: the %s thread did not stop (%ld rounds done)\n", worker.name,
                     worker.rounds.load());
        std::abort();
      }
      std::this_thread::sleep_for(10ms);
    }
    worker.thread.join();
  }

  for (const Worker& worker : workers) EXPECT_GT(worker.rounds.load(), 0) << worker.name;
  EXPECT_FALSE(audioOutOfBounds.load());
  EXPECT_EQ(host.MalformedLists(), 0);
}
