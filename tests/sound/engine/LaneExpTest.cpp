#include "synth/engine/lanes/LaneExp.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace zelk {

namespace {

using zelk::engine::LaneMath::Double;
using zelk::engine::LaneMath::Exp;

// Within 2 ulp of the C library's value (itself within half an ulp of e^x) over the range it
// promises, densely where the effects' sweeps live; beyond it the argument is held at +-700.
TEST(LaneExpTest, StaysWithinTwoUlpAndHoldsItsRange) {
  struct Range {
    double from, to;
    int steps;
  };
  const Range ranges[] = {{-3.0, 3.0, 200000}, {-40.0, 0.0, 40000}, {-700.0, 700.0, 70000}};
  double worst = 0.0;
  for (const Range& r : ranges) {
    for (int i = 0; i <= r.steps; i += 4) {
      Double x;
      for (int lane = 0; lane < 4; ++lane)
        x[lane] = r.from + (r.to - r.from) * std::min(i + lane, r.steps) / r.steps;
      const Double y = Exp(x);
      for (int lane = 0; lane < 4; ++lane) {
        const double exact = std::exp(x[lane]);
        worst = std::max(worst, std::fabs(y[lane] - exact) / exact);
      }
    }
  }
  EXPECT_LT(worst, 2.0 * 2.220446049250313e-16);

  const Double outside = Exp(Double{-5000.0, -701.0, 701.0, 0.0});
  EXPECT_NEAR(outside[0] / std::exp(-700.0), 1.0, 1e-15);
  EXPECT_NEAR(outside[1] / std::exp(-700.0), 1.0, 1e-15);
  EXPECT_NEAR(outside[2] / std::exp(700.0), 1.0, 1e-15);
  EXPECT_EQ(outside[3], 1.0);
}

}  // namespace

}  // namespace zelk
