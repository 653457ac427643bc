// zelk-winlaneexp.exe: the lanes' exponential of a Windows build (plain arrays on x87 in the
// 32-bit build, SSE2 vectors in the 64-bit one) within 2 ulp of e^x, as the Linux tests hold it.
// A MinGW program starts with the x87 precision at 64 bits, as the test hosts run the DLL; the
// 32-bit build is also checked at 53 bits, as hosts built with other compilers run it. Run
// under Wine by scripts/test-windows.sh.
#include <float.h>

#include <algorithm>
#include <cmath>

#include "synth/engine/lanes/LaneExp.h"
#include "tests/windows/CheckLog.h"

namespace {

using zelk::engine::LaneMath::Double;
using zelk::engine::LaneMath::Exp;

// The largest error relative to e^x (worked out in long double) over the ranges the Linux test
// covers, densest where the effects' sweeps live.
double WorstRelativeError() {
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
        const long double exact = expl(static_cast<long double>(x[lane]));
        worst = std::max(worst, static_cast<double>(fabsl(y[lane] - exact) / exact));
      }
    }
  }
  return worst;
}

void Check(zelk::CheckLog& log, const char* precision) {
  const double worst = WorstRelativeError();
  log.Expect(worst < 2.0 * 2.220446049250313e-16, zelk::Printf("e^x within 2 ulp, %s", precision),
             zelk::Printf("worst relative error %.3g", worst));
}

}  // namespace

int main() {
  zelk::CheckLog log("lanes' exponential");
  Check(log, "as the program starts");
#ifdef __i386__
  const unsigned int saved = _controlfp(0, 0);
  _controlfp(_PC_53, _MCW_PC);
  Check(log, "x87 precision 53 bits");
  _controlfp(saved, _MCW_PC);
#endif
  return log.Finish();
}
