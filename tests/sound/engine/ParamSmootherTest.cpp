/*
 * Checks that a linear parameter smoother moves by a fixed amount per Step call, ends exactly on
 * its target and then stays still, and that Jump cuts a move short.
 */
#include "synth/engine/core/ParamSmoother.h"

#include <gtest/gtest.h>

using zelk::engine::ParamSmoother;

namespace zelk {

namespace {

TEST(ParamSmootherTest, LandsExactlyOnTheTargetAndStops) {
  struct Case {
    double from;
    double to;
    double step;
    int steps;
  };
  // The count is the distance over the step, rounded up: 65 / 0.18 = 361.1 gives 362, the last
  // step being shortened to land on the target.
  const Case cases[] = {
      {0.499, 0.5, 0.0018, 1},      {0.5, 0.499, 0.0018, 1},
      {0.0, 0.5, 0.0018, 278},                                 // "fine tune 2" 50 cents
      {0.0036, 0.5, 0.0036, 138},                              // effect level engaged from 0
      {-0.0036, -1.0, 0.0036, 277}, {35.0, 100.0, 0.18, 362},  // chorus delay to its top
      {10.0, 18000.0, 32.382, 556},
  };
  for (const Case& c : cases) {
    ParamSmoother s(c.from, c.step);
    s.SetTarget(c.to);
    int steps = 0;
    // The cap turns a smoother that never lands into a failed count instead of a hang.
    while (s.moving && steps < 100000) {
      s.Step();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.from << " -> " << c.to;
    EXPECT_EQ(s.current, c.to) << c.from << " -> " << c.to;
  }
}

TEST(ParamSmootherTest, TargetAndJump) {
  ParamSmoother s(0.75, 0.0018);
  EXPECT_EQ(s.current, 0.75);
  EXPECT_EQ(s.target, 0.75);
  EXPECT_FALSE(s.moving);

  s.SetTarget(0.75);
  EXPECT_FALSE(s.moving);
  s.SetTarget(0.2);
  EXPECT_TRUE(s.moving);
  s.Step();
  EXPECT_DOUBLE_EQ(s.current, 0.75 - 0.0018);

  s.Jump(0.4);
  EXPECT_EQ(s.current, 0.4);
  EXPECT_EQ(s.target, 0.4);
  EXPECT_FALSE(s.moving);
  s.Step();
  EXPECT_EQ(s.current, 0.4) << "a settled smoother stays put";
}

}  // namespace

}  // namespace zelk
