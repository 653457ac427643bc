#pragma once

#include <algorithm>
#include <cmath>

#include "synth/engine/lanes/LaneExp.h"

namespace zelk {

// The largest error of LaneMath::Exp relative to exact(x) over the range it promises, densely
// where the effects' sweeps live, four arguments at a time.
template <class Exact>
double LaneExpWorstError(Exact exact) {
  struct Range {
    double from, to;
    int steps;
  };
  const Range ranges[] = {{-3.0, 3.0, 200000}, {-40.0, 0.0, 40000}, {-700.0, 700.0, 70000}};
  double worst = 0.0;
  for (const Range& r : ranges) {
    for (int i = 0; i <= r.steps; i += 4) {
      engine::LaneMath::Double x;
      for (int lane = 0; lane < 4; ++lane)
        x[lane] = r.from + (r.to - r.from) * std::min(i + lane, r.steps) / r.steps;
      const engine::LaneMath::Double y = engine::LaneMath::Exp(x);
      for (int lane = 0; lane < 4; ++lane) {
        const auto e = exact(x[lane]);
        worst = std::max(worst, static_cast<double>(std::abs(y[lane] - e) / e));
      }
    }
  }
  return worst;
}

}  // namespace zelk
