// The programs whose drive made the most offset, holding a note: the output carries no DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "synth/SynthPlug.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/MidiList.h"
#include "tests/support/TestHost.h"

namespace zelk {

namespace {

constexpr double kRate = 44100;
constexpr int kBlock = 512;
constexpr int32_t kOutputVolume = 1;
constexpr float kQuietVolume = 0.2f;
constexpr double kMostOffset = 0.003;  // -50 dB

struct HeldLevels {
  double mean = 0;
  double rms = 0;
  double peak = 0;
};

// Holds one note for three seconds and measures the left channel over the last two.
HeldLevels HoldNote(int program, uint8_t key) {
  TestHost host{TestHost::Mode::kLean};
  InProcessEffect instance(host.Callback());
  instance.Dispatch(effOpen);
  instance.Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
  instance.Dispatch(effSetBlockSize, 0, kBlock);
  instance.Dispatch(effSetProgram, 0, program);
  instance.Dispatch(effMainsChanged, 0, 1);
  instance.Plug().Engine().Random().Seed(1234);
  AEffect* effect = instance.Effect();
  // Low enough that the limiter never bends the waveform, which would make an offset of its own.
  effect->setParameter(effect, kOutputVolume, kQuietVolume);
  MidiList midi;
  midi.Add(0, 0x90, key, 100);
  instance.Dispatch(effProcessEvents, 0, 0, midi.Events());
  std::vector<double> left(kBlock), right(kBlock);
  double* outputs[2] = {left.data(), right.data()};
  const int blocks = static_cast<int>(3 * kRate / kBlock);
  const int from = static_cast<int>(1 * kRate / kBlock);
  double sum = 0, squares = 0, peak = 0;
  int count = 0;
  for (int b = 0; b < blocks; ++b) {
    effect->processDoubleReplacing(effect, nullptr, outputs, kBlock);
    if (b < from) continue;
    for (double x : left) {
      sum += x;
      squares += x * x;
      peak = std::max(peak, std::fabs(x));
      ++count;
    }
  }
  return {sum / count, std::sqrt(squares / count), peak};
}

TEST(DcOffset, HeldNotesOfTheHardestDrivenProgramsCarryNoOffset) {
  struct Case {
    int program;
    const char* name;
  };
  // Before the output blocked DC, these held an offset 17 to 20 dB under their level; now it
  // lies more than 50 dB under (what is left is the slow drift of the level itself).
  const Case cases[] = {{17, "Divided Loyalties"}, {4, "Big Block"}, {38, "Lunar Whistle"}};
  for (const Case& c : cases) {
    for (const uint8_t key : {45, 69}) {
      SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
      const HeldLevels levels = HoldNote(c.program, key);
      ASSERT_GT(levels.rms, 1e-3);
      ASSERT_LT(levels.peak, 0.5);
      EXPECT_LT(std::fabs(levels.mean), kMostOffset * levels.rms);
    }
  }
}

}  // namespace

}  // namespace zelk
