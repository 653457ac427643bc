#include "synth/engine/lanes/LaneExp.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/LaneExpSweep.h"

namespace zelk {

namespace {

using zelk::engine::LaneMath::Double;
using zelk::engine::LaneMath::Exp;

// Within 2 ulp of the C library's value (itself within half an ulp of e^x) over the range it
// promises, densely where the effects' sweeps live; beyond it the argument is held at +-700.
TEST(LaneExpTest, StaysWithinTwoUlpAndHoldsItsRange) {
  const double worst = LaneExpWorstError([](double x) { return std::exp(x); });
  EXPECT_LT(worst, 2.0 * 2.220446049250313e-16);

  const Double outside = Exp(Double{-5000.0, -701.0, 701.0, 0.0});
  EXPECT_NEAR(outside[0] / std::exp(-700.0), 1.0, 1e-15);
  EXPECT_NEAR(outside[1] / std::exp(-700.0), 1.0, 1e-15);
  EXPECT_NEAR(outside[2] / std::exp(700.0), 1.0, 1e-15);
  EXPECT_EQ(outside[3], 1.0);
}

}  // namespace

}  // namespace zelk
