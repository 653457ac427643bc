/*
 * Feeds the all-pass stage noise and a sine and compares it, sample by sample, with a one-line
 * recurrence or with a second stage tuned another way. A stage's output depends on the samples
 * before it, so two stages under comparison start fresh and receive the same samples in the same
 * order. The last test pins what a new stage starts with.
 */
#include "synth/engine/effects/AllpassStage.h"

#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

using zelk::engine::AllpassStage;

namespace zelk {

namespace {

// For ordinary levels the stage is the textbook first-order all-pass.
TEST(AllpassStageTest, MatchesTheFirstOrderAllpass) {
  struct Case {
    double frequency;
    double sampleRate;
  };
  const Case cases[] = {{880.0, 44100.0}, {3400.0, 48000.0}, {110.0, 96000.0}, {12000.0, 44100.0}};
  for (const Case& c : cases) {
    AllpassStage stage;
    stage.Prepare(c.sampleRate);
    stage.SetFrequency(c.frequency);
    const double p = std::exp(-2.0 * std::numbers::pi * c.frequency / c.sampleRate);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> signal(-1.0, 1.0);
    double x1 = 0.0, y1 = 0.0, worst = 0.0, energyIn = 0.0, energyOut = 0.0;
    for (int n = 0; n < 4000; ++n) {
      const double x = signal(random);
      // Its transfer function (p - z^-1) / (1 - p z^-1) has magnitude 1 at every frequency, hence
      // the energy check below. For 880 Hz at 44100, p is about 0.882.
      const double y = p * x - x1 + p * y1;
      const double got = stage.Process(x);
      worst = std::max(worst, std::fabs(got - y));
      energyIn += x * x;
      energyOut += got * got;
      x1 = x;
      y1 = y;
    }
    EXPECT_LT(worst, 1e-6) << c.frequency << " Hz at " << c.sampleRate;
    EXPECT_NEAR(energyOut / energyIn, 1.0, 0.01) << "all-pass keeps the energy";
  }
}

TEST(AllpassStageTest, ModulationMultipliesTheBreakFrequency) {
  AllpassStage swept;
  swept.SetFrequency(1000.0);
  AllpassStage fixed;
  fixed.SetFrequency(2000.0);
  AllpassStage plain;
  plain.SetFrequency(1000.0);
  AllpassStage unit;
  unit.SetFrequency(1000.0);
  for (int n = 0; n < 200; ++n) {
    const double x = std::sin(n * 0.1);
    // Exact equality: doubling 1000 Hz must arrive at the very coefficient that 2000 Hz gives.
    EXPECT_EQ(swept.ProcessModulated(2.0, x), fixed.Process(x)) << n;
    EXPECT_EQ(unit.ProcessModulated(1.0, x), plain.Process(x)) << n;
  }
}

TEST(AllpassStageTest, ConstructionAndIgnoredChanges) {
  AllpassStage stage;
  EXPECT_EQ(stage.Frequency(), 5000.0);
  EXPECT_DOUBLE_EQ(stage.Gain(),
                   112500.0 * (1.0 - std::exp(-2.0 * std::numbers::pi * 5000.0 / 44100.0)));
  const double gain = stage.Gain();
  // A rate of zero or below leaves the old one in force.
  stage.Prepare(0.0);
  stage.Prepare(-1.0);
  EXPECT_EQ(stage.Gain(), gain);
}

}  // namespace

}  // namespace zelk
