/*
 * Checks how two oscillator outputs are summed and pushed into an asymmetric soft clipper.
 * SetLevels caps each base level at 0.5 and turns the excess into an overdrive amount; Mix then
 * blends the plain sum with the clipped sum by this amount. The mix expectations rest on the
 * clipper's own output and limits, so a change to the clipper can fail both groups.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "synth/engine/voice/OscillatorMix.h"
#include "synth/engine/voice/SoftClipper.h"

using zelk::engine::OscillatorMix;
using zelk::engine::SoftClipper;

namespace zelk {

namespace {

TEST(SoftClipperTest, FlattensAsymmetrically) {
  struct Case {
    double x, y;
  };
  const Case cases[] = {{-5.0, -0.875}, {-1.0, -0.875}, {0.0, 0.0}, {1.0, 1.0}, {3.0, 1.0}};
  for (const Case& c : cases) EXPECT_NEAR(SoftClipper::Apply(c.x), c.y, 1e-12) << c.x;
}

TEST(SoftClipperTest, IsContinuousAndRisingBetweenTheLimits) {
  double previous = SoftClipper::Apply(-1.0);
  for (int i = 1; i <= 2000; ++i) {
    const double x = -1.0 + i * 0.001;
    const double y = SoftClipper::Apply(x);
    ASSERT_GE(y, previous) << x;
    // Steps of 0.001 at the slope of 7 found around zero rise by 0.007, so the bound of 0.01
    // leaves room for the curve but catches a jump.
    ASSERT_LT(y - previous, 0.01) << x;
    previous = y;
  }
  // Both sides leave zero with slope 7 but flatten at different levels.
  EXPECT_NEAR(SoftClipper::Apply(1e-6) / 1e-6, 7.0, 1e-3);
  EXPECT_NEAR(SoftClipper::Apply(-1e-6) / -1e-6, 7.0, 1e-3);
}

TEST(OscillatorMixTest, LevelsAboveOneHalfBecomeOverdrive) {
  struct Case {
    double level1, level2, base1, base2, overdrive;
  };
  // Overdrive is twice the excess over 0.5: level 0.6 gives 2 * 0.1 = 0.2.
  const Case cases[] = {
      {0.75, 0.25, 0.5, 0.25, 0.5},
      {0.3, 0.4, 0.3, 0.4, 0.0},
      {0.5, 1.0, 0.5, 0.5, 1.0},
      {0.0, 0.6, 0.0, 0.5, 0.2},
  };
  for (const Case& c : cases) {
    OscillatorMix mix;
    mix.SetLevels(c.level1, c.level2);
    EXPECT_DOUBLE_EQ(mix.BaseLevel1(), c.base1);
    EXPECT_DOUBLE_EQ(mix.BaseLevel2(), c.base2);
    EXPECT_NEAR(mix.Overdrive(), c.overdrive, 1e-12);
    EXPECT_EQ(mix.Oscillator1Enabled(), c.base1 > 0.0);
    EXPECT_EQ(mix.Oscillator2Enabled(), c.base2 > 0.0);
  }
}

TEST(OscillatorMixTest, OverdriveCrossfadesIntoTheClipper) {
  struct Case {
    double level1, level2, out1, out2, expected;
  };
  // Levels 0.75 and 0.25 give overdrive 0.5, so the clipped and plain sums weigh equally.
  const double half = 0.5 * SoftClipper::Apply(0.7) + 0.5 * 0.7;
  const Case cases[] = {
      {0.5, 0.5, 0.4, 0.3, 0.7},     // no overdrive: the plain sum
      {0.75, 0.25, 0.4, 0.3, half},  // half way
      {1.0, 0.0, 0.9, 0.9, 1.0},     // full: clipped
      {1.0, 0.0, -2.0, 0.0, -0.875},
  };
  for (const Case& c : cases) {
    OscillatorMix mix;
    mix.SetLevels(c.level1, c.level2);
    EXPECT_NEAR(mix.Mix(c.out1, c.out2), c.expected, 1e-12) << c.level1 << " " << c.out1;
  }
}

}  // namespace

}  // namespace zelk
