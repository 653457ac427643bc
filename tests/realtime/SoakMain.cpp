// zelk_soak: renders a long stretch of random playing through one instance and checks every
// sample (SoakRun). Exit status 0 when every check held.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/realtime/SoakRun.h"

using zelk::SoakOptions;
using zelk::SoakReport;
using zelk::SoakRun;

namespace {

// Returns 2 so that a bad command line can be told from a failed soak, which exits with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: zelk_soak [--seconds AUDIO] [--wall-limit SECONDS] [--seed N]\n"
               "  renders AUDIO seconds (default 120) of random playing; fails when that takes\n"
               "  longer than the wall-time limit (default 600 s)\n");
  return 2;
}

// Accepts text only when strtod consumes all of it and the result is above zero: "10" passes,
// "10s" stops at the s and fails, as does "0". Writing the test as !(v > 0) also turns away NaN.
// On failure *out is left alone.
bool Number(const char* text, double* out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end || !(v > 0)) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    double value = 0;
    // The value is parsed before the flag is looked at, so a last flag without a value ends in the
    // usage text whatever its name.
    if (i + 1 >= argc || !Number(argv[i + 1], &value)) return Usage();
    ++i;
    if (flag == "--seconds") {
      options.audioSeconds = value;
    } else if (flag == "--wall-limit") {
      options.wallSeconds = value;
    } else if (flag == "--seed") {
      // The fraction is dropped: 7.9 seeds with 7.
      options.seed = static_cast<uint32_t>(value);
    } else {
      return Usage();
    }
  }
  const SoakReport report = SoakRun(options).Run();
  std::printf(
      "zelk_soak: %.1f s of audio in %.1f s: %ld blocks, %ld notes, %ld automation steps, "
      "%ld program changes, %ld release checks; peak %.6f, loudest tail %.3g, %ld denormal "
      "blocks in silence\n",
      report.audioSeconds, report.wallSeconds, report.blocks, report.notes, report.automations,
      report.programChanges, report.releaseChecks, report.peak, report.loudestTail,
      report.denormalBlocks);
  if (!report.failure.empty()) {
    std::fprintf(stderr, "zelk_soak: %s\n", report.failure.c_str());
    return 1;
  }
  return 0;
}
