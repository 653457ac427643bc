// The audio path allocates nothing once warmed up: the three process callbacks and
// effProcessEvents, under notes, controllers (mapped, sample-accurate, sustain, all notes off),
// pitch bend, MIDI program changes, automation of every parameter and host program switches.
// The executable counts every heap allocation and free (AllocationCounter); the same scenario
// runs once to warm up (event queues reach their size, empty program slots become presets)
// and is then counted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"
#include "tests/support/AllocationCounter.h"

namespace zelk {

namespace {

constexpr int kBlock = 512;

enum Call { kEvents, kAccumulating, kReplacing, kDouble, kSetParameter, kSetProgram, kCalls };
constexpr const char* kCallNames[kCalls] = {"effProcessEvents", "process",
                                            "processReplacing", "processDoubleReplacing",
                                            "setParameter",     "effSetProgram"};

class Scenario {
public:
  explicit Scenario(const InProcessEffect& instance)
      : mInstance(instance), mEffect(instance.Effect()) {}

  // Runs the scenario; allocations made by each kind of call.
  std::array<long, kCalls> Run() {
    std::array<long, kCalls> counts{};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 200; ++round) {
      FillEvents(round, random);
      Counted(counts[kEvents], [&] { mInstance.Dispatch(effProcessEvents, 0, 0, mMidi.Events()); });
      for (int i = 0; i < mEffect->numParams; i += 1 + round % 5) {
        const float value = unit(random);
        Counted(counts[kSetParameter], [&] { mEffect->setParameter(mEffect, i, value); });
      }
      if (round % 25 == 24) {
        const intptr_t program = static_cast<intptr_t>(random() % 100);
        Counted(counts[kSetProgram], [&] { mInstance.Dispatch(effSetProgram, 0, program); });
      }
      float* floats[2] = {mFloatLeft.data(), mFloatRight.data()};
      double* doubles[2] = {mDoubleLeft.data(), mDoubleRight.data()};
      // Now and then a host block longer than the announced size.
      const int frames = round % 9 == 8 ? 2 * kBlock : kBlock;
      switch (round % 3) {
        case 0:
          Counted(counts[kAccumulating],
                  [&] { mEffect->process(mEffect, nullptr, floats, frames); });
          break;
        case 1:
          Counted(counts[kReplacing],
                  [&] { mEffect->processReplacing(mEffect, nullptr, floats, frames); });
          break;
        default:
          Counted(counts[kDouble],
                  [&] { mEffect->processDoubleReplacing(mEffect, nullptr, doubles, frames); });
          break;
      }
      for (float& x : mFloatLeft) x = std::isfinite(x) ? 0.0f : x;
      for (float& x : mFloatRight) x = std::isfinite(x) ? 0.0f : x;
    }
    return counts;
  }

private:
  template <typename F>
  static void Counted(long& count, F&& call) {
    const long before = AllocationCounter::Count();
    AllocationCounter::Arm();
    call();
    AllocationCounter::Disarm();
    count += AllocationCounter::Count() - before;
  }

  void FillEvents(int round, std::mt19937& random) {
    static constexpr uint8_t kControllers[] = {1,  7,  14, 20,  30,  64,  71,  74, 78,
                                               87, 93, 95, 107, 110, 112, 116, 3};
    static constexpr uint8_t kPrograms[] = {0, 5, 42, 84, 90, 99};
    mMidi.Clear();
    for (int i = 0; i < 24; ++i) {
      const auto offset = static_cast<int32_t>(random() % kBlock);
      const auto key = static_cast<uint8_t>(30 + random() % 70);
      const auto value = static_cast<uint8_t>(random() % 128);
      switch (random() % 8) {
        case 0:
        case 1:
        case 2:
          mMidi.Add(offset, 0x90, key, static_cast<uint8_t>(1 + value % 127));
          break;
        case 3:
        case 4:
          mMidi.Add(offset, 0x80, key, 0);
          break;
        case 5:
          mMidi.Add(offset, 0xB0, kControllers[random() % std::size(kControllers)], value);
          break;
        case 6:
          mMidi.Add(offset, 0xE0, value, static_cast<uint8_t>(random() % 128));
          break;
        default:
          mMidi.Add(offset, 0xA0, key, value);
          break;
      }
    }
    if (round % 10 == 9) mMidi.Add(0, 0xC0, kPrograms[(round / 10) % std::size(kPrograms)], 0);
    if (round % 40 == 39) mMidi.Add(kBlock - 1, 0xB0, 123, 0);
  }

  const InProcessEffect& mInstance;
  AEffect* mEffect;
  MidiList mMidi;
  std::array<float, 2 * kBlock> mFloatLeft{}, mFloatRight{};
  std::array<double, 2 * kBlock> mDoubleLeft{}, mDoubleRight{};
};

}  // namespace

// Without this the test below could pass with a counter that sees nothing.
TEST(Realtime, CounterSeesOperatorNewAndTheCAllocator) {
  const long before = AllocationCounter::Count();
  AllocationCounter::Arm();
  auto number = std::make_unique<int>(1);
  void* volatile block = std::malloc(16);
  std::free(block);
  std::string text(100, 'x');
  AllocationCounter::Disarm();
  EXPECT_GE(AllocationCounter::Count() - before, 4);
}

TEST(Realtime, AudioCallbacksAllocateNothing) {
  TestHost host{TestHost::Mode::kLean};
  InProcessEffect instance(host.Callback());
  instance.Start(44100.0f, kBlock);

  Scenario scenario(instance);
  scenario.Run();
  const std::array<long, kCalls> counted = scenario.Run();
  for (int call = 0; call < kCalls; ++call) EXPECT_EQ(counted[call], 0) << kCallNames[call];
}

}  // namespace zelk
