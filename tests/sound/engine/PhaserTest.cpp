#include "synth/engine/effects/Phaser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/sound/engine/PhaserOracle.h"

using zelk::engine::Phaser;

namespace zelk {

namespace {

struct Signal {
  std::vector<double> left;
  std::vector<double> right;
};

// A mix of partials on the left and a different one on the right.
Signal TwoSignals(int frames) {
  Signal s{std::vector<double>(frames), std::vector<double>(frames)};
  for (int n = 0; n < frames; ++n) {
    s.left[n] = 0.4 * std::sin(n * 0.031) + 0.2 * std::sin(n * 0.47);
    s.right[n] = 0.3 * std::sin(n * 0.013 + 1.0);
  }
  return s;
}

TEST(PhaserTest, Construction) {
  const Phaser phaser;
  EXPECT_EQ(phaser.Wet(), 1.0);
  EXPECT_EQ(phaser.Dry(), 0.0);
  EXPECT_EQ(phaser.Feedback(), 0.7);
  EXPECT_EQ(phaser.DepthFactor(), 2.07944154167984);
  EXPECT_TRUE(phaser.Stereo());
  const double frequencies[] = {880.0, 3400.0, 110.0, 12000.0};
  for (int i = 0; i < Phaser::kStages; ++i)
    EXPECT_EQ(phaser.StageFrequency(i), frequencies[i]) << i;
  EXPECT_EQ(phaser.LowerLimit(0), 0.011363636363636364);
  EXPECT_EQ(phaser.UpperLimit(0), 20.454545454545453);
}

// Full feedback still dies away once the input ends instead of ringing on at full level.
TEST(PhaserTest, FullFeedbackDecays) {
  Phaser phaser;
  phaser.SetFeedback(1.0);
  EXPECT_EQ(phaser.Feedback(), Phaser::kMaxFeedback);
  phaser.SetDepth(1.0);
  phaser.SetLevel(1.0);
  Signal s = TwoSignals(44100);
  for (int n = 4410; n < 44100; ++n) s.left[n] = s.right[n] = 0.0;
  phaser.ProcessBlock(s.left.data(), s.right.data(), 44100);
  double tail = 0.0;
  for (int n = 22050; n < 44100; ++n)
    tail = std::max({tail, std::fabs(s.left[n]), std::fabs(s.right[n])});
  EXPECT_LT(tail, 1e-4);
}

TEST(PhaserTest, FrequenciesAreClampedAndBoundTheSweep) {
  struct Case {
    double frequency;
    double stage;
    double lower;
    double upper;
  };
  const Case cases[] = {
      {18000.0, 18000.0, 10.0 / 18000.0, 1.0},  // the upward sweep is cut off at once
      {25000.0, 18000.0, 10.0 / 18000.0, 1.0},
      {10.0, 10.0, 1.0, 1800.0},
      {2.0, 10.0, 1.0, 1800.0},
      {440.0, 440.0, 10.0 / 440.0, 18000.0 / 440.0},
  };
  for (int number = 1; number <= 3; ++number) {
    for (const Case& c : cases) {
      Phaser phaser;
      phaser.SetFrequency(number, c.frequency);
      EXPECT_EQ(phaser.StageFrequency(number), c.stage) << number << ": " << c.frequency;
      EXPECT_DOUBLE_EQ(phaser.LowerLimit(number), c.lower) << number << ": " << c.frequency;
      EXPECT_DOUBLE_EQ(phaser.UpperLimit(number), c.upper) << number << ": " << c.frequency;
    }
  }
  Phaser phaser;
  phaser.SetFrequency(0, 5000.0);
  phaser.SetFrequency(4, 5000.0);
  EXPECT_EQ(phaser.StageFrequency(0), 880.0) << "stage 1 is fixed";
}

TEST(PhaserTest, LevelMixesWetChainAndDrySignal) {
  const int frames = 3000;
  const Signal in = TwoSignals(frames);
  Signal out[3];
  const double levels[] = {0.0, 1.0, 0.25};
  for (int k = 0; k < 3; ++k) {
    Phaser phaser;
    phaser.SetLevel(levels[k]);
    out[k] = in;
    phaser.ProcessBlock(out[k].left.data(), out[k].right.data(), frames);
  }
  // Level 0 is the input untouched; level 1 carries no dry part, so a quarter level is a
  // quarter of the wet chain plus three quarters of the input.
  EXPECT_EQ(out[0].left, in.left);
  EXPECT_EQ(out[0].right, in.right);
  for (int n = 0; n < frames; ++n) {
    EXPECT_NEAR(out[2].left[n], 0.25 * out[1].left[n] + 0.75 * in.left[n], 1e-12) << n;
    EXPECT_NEAR(out[2].right[n], 0.25 * out[1].right[n] + 0.75 * in.right[n], 1e-12) << n;
  }
}

TEST(PhaserTest, StereoOffSharesTheLeftChainButKeepsEachDryPart) {
  const int frames = 2000;
  const Signal in = TwoSignals(frames);
  Signal out = in;
  Phaser phaser;
  phaser.SetLevel(0.6);
  phaser.SetStereo(false);
  phaser.ProcessBlock(out.left.data(), out.right.data(), frames);
  for (int n = 0; n < frames; ++n)
    EXPECT_NEAR(out.left[n] - out.right[n], 0.4 * (in.left[n] - in.right[n]), 1e-12) << n;
}

TEST(PhaserTest, StereoRightChainRunsAQuarterCycleOn) {
  const int frames = 2000;
  struct Case {
    bool stereo;
    bool channelsEqual;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    std::vector<double> left(frames), right(frames);
    for (int n = 0; n < frames; ++n) left[n] = right[n] = 0.5 * std::sin(n * 0.05);
    Phaser phaser;
    phaser.SetLfoRate(10.0);
    phaser.SetStereo(c.stereo);
    phaser.ProcessBlock(left.data(), right.data(), frames);
    EXPECT_EQ(left == right, c.channelsEqual) << "stereo " << c.stereo;
  }
}

// Two phasers driven alike, then one takes the sample rate again: only the feedback memory may
// tell them apart, so with the feedback off they must agree and with it on they must not.
TEST(PhaserTest, SampleRateClearsOnlyTheFeedbackMemory) {
  const int frames = 500;
  auto drive = [&](Phaser& phaser, bool silent) {
    std::vector<double> left(frames), right(frames);
    for (int n = 0; n < frames; ++n) left[n] = right[n] = silent ? 0.0 : std::sin(n * 0.2);
    phaser.ProcessBlock(left.data(), right.data(), frames);
    return left;
  };
  for (const bool feedback : {false, true}) {
    Phaser kept;
    Phaser reset;
    drive(kept, false);
    drive(reset, false);
    reset.Prepare(44100.0);
    if (!feedback) {
      kept.SetFeedback(0.0);
      reset.SetFeedback(0.0);
    }
    EXPECT_EQ(drive(kept, true) == drive(reset, true), !feedback) << "feedback " << feedback;
  }
}

}  // namespace

namespace {

zelk::engine::Phaser Configured(const PhaserOracle::Settings& s) {
  Phaser phaser;
  phaser.Prepare(s.sampleRate);
  phaser.SetLfoRate(s.lfoRate);
  for (int number = 1; number < Phaser::kStages; ++number)
    phaser.SetFrequency(number, s.frequencies[number]);
  phaser.SetFeedback(s.feedback);
  phaser.SetDepth(s.depth);
  phaser.SetLevel(s.level);
  phaser.SetStereo(s.stereo);
  return phaser;
}

// The kernel's own exponential, its gains worked out ahead for a run of samples and its stages'
// small-signal form stay within -120 dB of the signal's scale from the formula with the C
// library's exp, sample by sample: through fast and slow sweeps, the stage limits, full
// feedback, mono, other rates, blocks of uneven length, silence and signals far past the
// small-signal range.
TEST(PhaserTest, KernelMatchesTheFormulaWithinMinus120dB) {
  using Set = zelk::engine::LaneKernels::Set;
  struct Case {
    const char* name;
    PhaserOracle::Settings settings;
    double loudness = 1.0;  // the signal's scale
  };
  const Case cases[] = {
      {"defaults", {}},
      {"fast full sweep", {.lfoRate = 10.0, .feedback = 0.99, .depth = 1.0}},
      {"limits", {.lfoRate = 4.0, .frequencies = {880.0, 18000.0, 10.0, 17000.0}, .depth = 1.0}},
      {"mono half level", {.lfoRate = 2.5, .depth = 0.6, .level = 0.5, .stereo = false}},
      {"96 kHz", {.sampleRate = 96000.0, .lfoRate = 7.0, .feedback = 0.9}},
      {"22.05 kHz", {.sampleRate = 22050.0, .lfoRate = 3.0, .depth = 0.3}},
      // Far past the stages' small-signal range, where they run their own recursion.
      {"loud", {.lfoRate = 5.0, .feedback = 0.9}, 1000.0},
      {"silent", {}, 0.0},
  };
  const int frames = 30000;
  for (const Case& c : cases) {
    for (const Set set : {Set::kBaseline, zelk::engine::LaneKernels::Best()}) {
      Signal expected = TwoSignals(frames);
      for (int n = 0; n < frames; ++n) {
        expected.left[n] *= c.loudness;
        expected.right[n] *= c.loudness;
      }
      Signal got = expected;
      PhaserOracle oracle(c.settings);
      oracle.ProcessBlock(expected.left.data(), expected.right.data(), frames);
      Phaser phaser = Configured(c.settings);
      for (int start = 0, block = 0; start < frames; ++block) {
        const int count = std::min(frames - start, 1 + 137 * (block % 5));
        zelk::engine::LaneKernels::RunPhaser(set, phaser, got.left.data() + start,
                                             got.right.data() + start, count);
        start += count;
      }
      double worst = 0.0;
      for (int n = 0; n < frames; ++n) {
        worst = std::max({worst, std::fabs(got.left[n] - expected.left[n]),
                          std::fabs(got.right[n] - expected.right[n])});
      }
      EXPECT_LT(worst, 1e-6 * std::max(c.loudness, 1.0))
          << c.name << ", set " << static_cast<int>(set);
    }
  }
}

}  // namespace

}  // namespace zelk
