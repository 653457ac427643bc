#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "synth/engine/effects/Chorus.h"
#include "tests/sound/engine/ChorusOracle.h"

using zelk::engine::AllpassStage;
using zelk::engine::Chorus;

namespace zelk {

namespace {

TEST(ChorusTest, WarpedTableLandmarks) {
  struct Case {
    int index;  // triangle value at the index in the comment
    float value;
  };
  const Case cases[] = {
      {0, -0.24621125f},     // 0
      {1024, 0.28889745f},   // 0.5
      {2048, 1.0f},          // 1
      {5120, -0.66515142f},  // -0.5
      {6144, -1.0f},         // -1
  };
  const float* table = Chorus::WarpedTable();
  for (const Case& c : cases) EXPECT_FLOAT_EQ(table[c.index], c.value) << c.index;
}

TEST(ChorusTest, DelayIsLimitedToFiftyMilliseconds) {
  struct Case {
    double milliseconds;
    double limited;
    double samples;  // delay target at 44.1 kHz
  };
  const Case cases[] = {
      {100.0, 50.0, 2205.0}, {50.0, 50.0, 2205.0}, {35.0, 35.0, 35.0 * 0.001 * 44100.0},
      {0.0, 0.0, 0.0},       {-5.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Chorus chorus;
    chorus.SetDelay(c.milliseconds);
    EXPECT_EQ(chorus.DelayMs(), c.limited) << c.milliseconds;
    EXPECT_DOUBLE_EQ(chorus.DelayTarget(), c.samples) << c.milliseconds;
  }
}

TEST(ChorusTest, SettingsDeriveGainsAndRates) {
  Chorus chorus;
  EXPECT_EQ(chorus.Wet(), 1.0);
  EXPECT_EQ(chorus.InputGain(), 0.5);
  EXPECT_DOUBLE_EQ(chorus.DelayTarget(), 12.5 * 0.001 * 44100.0);
  const double spreadFactors[] = {1.0, 1.0 + 0.33 * 0.5, 1.0 + 0.67 * 0.5, 1.0 + 1.33 * 0.5};
  for (int v = 0; v < Chorus::kVoices; ++v)
    EXPECT_DOUBLE_EQ(chorus.LfoRate(v), 0.0625 * spreadFactors[v]) << v;

  chorus.SetLevel(0.5);
  EXPECT_EQ(chorus.Wet(), 0.5);
  EXPECT_DOUBLE_EQ(chorus.InputGain(), 1.0 / 1.5);

  chorus.SetRate(0.04);
  chorus.SetSpread(1.0);
  const double wideFactors[] = {1.0, 1.33, 1.67, 2.33};
  for (int v = 0; v < Chorus::kVoices; ++v)
    EXPECT_DOUBLE_EQ(chorus.LfoRate(v), 0.04 * wideFactors[v]) << v;
}

// With depth 0 every tap sits exactly at the delay: an impulse comes back 551.25 samples later,
// three quarters on the tap's own slot and a quarter on the next one.
TEST(ChorusTest, TapsReadTheDelayLineBackwardsWithInterpolation) {
  Chorus chorus;
  chorus.SetDepth(0.0);
  chorus.Prepare(44100.0);  // snaps the depth and delay ramps
  const int frames = 700;
  std::vector<double> left(frames, 0.0), right(frames, 0.0);
  left[0] = right[0] = 1.0;
  chorus.ProcessBlock(left.data(), right.data(), frames);

  // Expected: the dry and wet stages fed what the chorus should feed them.
  AllpassStage dry;
  dry.SetFrequency(880.0);
  AllpassStage wet;
  wet.SetFrequency(3400.0);
  for (int n = 0; n < frames; ++n) {
    const double l = (n == 0) ? 0.5 : 0.0;
    double w = 0.0;
    if (n == 551) w = 4 * 0.75 * 0.5;
    if (n == 552) w = 4 * 0.25 * 0.5;
    const double expected = dry.Process(l) + wet.Process(w);
    EXPECT_NEAR(left[n], expected, 1e-12) << n;
  }
}

TEST(ChorusTest, StereoOffCarriesTheLeftWetSumOnBothSides) {
  const int frames = 4000;
  struct Case {
    bool stereo;
    bool channelsEqual;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    std::vector<double> left(frames), right(frames);
    for (int n = 0; n < frames; ++n) left[n] = right[n] = 0.5 * std::sin(n * 0.05);
    Chorus chorus;
    chorus.SetStereo(c.stereo);
    chorus.ProcessBlock(left.data(), right.data(), frames);
    EXPECT_EQ(left == right, c.channelsEqual) << "stereo " << c.stereo;
  }

  // Different inputs: the sides differ exactly by their own dry paths.
  std::vector<double> left(frames), right(frames);
  for (int n = 0; n < frames; ++n) {
    left[n] = 0.5 * std::sin(n * 0.05);
    right[n] = 0.2 * std::sin(n * 0.011);
  }
  const std::vector<double> inLeft = left, inRight = right;
  Chorus chorus;
  chorus.SetStereo(false);
  chorus.SetLevel(0.7);
  chorus.ProcessBlock(left.data(), right.data(), frames);
  AllpassStage dryLeft, dryRight;
  dryLeft.SetFrequency(880.0);
  dryRight.SetFrequency(880.0);
  const double gain = 1.0 / 1.7;
  for (int n = 0; n < frames; ++n) {
    const double difference =
        dryLeft.Process(inLeft[n] * gain) - dryRight.Process(inRight[n] * gain);
    EXPECT_NEAR(left[n] - right[n], difference, 1e-12) << n;
  }
}

// The chorus runs its four LFOs side by side, with the baseline instructions or the widest this
// processor has; either must give what one LFO and tap at a time give, through delay and depth
// glides, stereo and mono, and the wrap of the delay line.
TEST(ChorusTest, LanesMatchOneLfoAtATime) {
  const int frames = 3 * 8820 + 17;  // past the end of the 0.2 s line more than once
  const auto render = [&](auto& chorus, bool stereo, auto process) {
    chorus.SetStereo(stereo);
    chorus.SetRate(0.9);
    chorus.SetSpread(0.8);
    chorus.SetLevel(0.6);
    std::array<std::vector<double>, 2> out{std::vector<double>(frames),
                                           std::vector<double>(frames)};
    for (int n = 0; n < frames; ++n) {
      out[0][n] = 0.5 * std::sin(n * 0.031);
      out[1][n] = 0.3 * std::sin(n * 0.017);
    }
    // Blocks of uneven length, with the delay and depth moving between them.
    for (int start = 0, block = 0; start < frames; ++block) {
      const int count = std::min(frames - start, 300 + 97 * (block % 5));
      chorus.SetDelay(5.0 + 7.0 * (block % 4));
      chorus.SetDepth(block % 2 ? 0.3 : 1.0);
      process(chorus, out[0].data() + start, out[1].data() + start, count);
      start += count;
    }
    return out;
  };
  const auto own = [](auto& chorus, double* left, double* right, int count) {
    chorus.ProcessBlock(left, right, count);
  };
  const auto baseline = [](Chorus& chorus, double* left, double* right, int count) {
    zelk::engine::LaneKernels::RunChorus(zelk::engine::LaneKernels::Set::kBaseline, chorus, left,
                                         right, count);
  };
  for (const bool baselineSet : {true, false}) {
    for (const bool stereo : {true, false}) {
      Chorus chorus;
      ChorusOracle oracle;
      const auto lanes =
          baselineSet ? render(chorus, stereo, baseline) : render(chorus, stereo, own);
      const auto expected = render(oracle, stereo, own);
      for (int side = 0; side < 2; ++side) {
        for (int n = 0; n < frames; ++n) {
          ASSERT_NEAR(lanes[side][n], expected[side][n], 1e-12)
              << "baseline set " << baselineSet << " stereo " << stereo << " side " << side
              << " sample " << n;
        }
      }
    }
  }
}

TEST(ChorusTest, SampleRateResizesAndClearsTheDelayLine) {
  struct Case {
    double sampleRate;
    size_t length;
    bool applied;
  };
  const Case cases[] = {
      {48000.0, 9600u, true},  {0.0, 9600u, false}, {-1.0, 9600u, false},
      {96000.0, 19200u, true}, {5.0, 2u, true},     {44100.0, 8820u, true},
  };
  Chorus chorus;
  EXPECT_EQ(chorus.DelayLine().size(), 8820u);
  auto anyNonZero = [&] {
    return std::any_of(chorus.DelayLine().begin(), chorus.DelayLine().end(),
                       [](double x) { return x != 0.0; });
  };
  for (const Case& c : cases) {
    std::vector<double> left(1000, 0.3), right(1000, 0.3);
    chorus.ProcessBlock(left.data(), right.data(), 1000);
    ASSERT_TRUE(anyNonZero());
    for (int n = 0; n < 1000; ++n) ASSERT_TRUE(std::isfinite(left[n])) << c.sampleRate;

    chorus.Prepare(c.sampleRate);
    EXPECT_EQ(chorus.DelayLine().size(), c.length) << c.sampleRate;
    EXPECT_EQ(anyNonZero(), !c.applied) << c.sampleRate;
  }
}

}  // namespace

}  // namespace zelk
