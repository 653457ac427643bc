// zelk-winlaneexp.exe: the lanes' exponential of a Windows build (plain arrays on x87 in the
// 32-bit build, SSE2 vectors in the 64-bit one) within 2 ulp of e^x, as the Linux tests hold it.
// A MinGW program starts with the x87 precision at 64 bits, as the test hosts run the DLL; the
// 32-bit build is also checked at 53 bits, as hosts built with other compilers run it. Run
// under Wine by scripts/test-windows.sh.
#include <float.h>

#include <cmath>

#include "tests/support/LaneExpSweep.h"
#include "tests/windows/CheckLog.h"

namespace {

void Check(zelk::CheckLog& log, const char* precision) {
  // Against e^x worked out in long double.
  const double worst = zelk::LaneExpWorstError([](double x) { return expl(x); });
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
