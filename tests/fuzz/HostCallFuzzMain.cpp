// libFuzzer target: a stream of host calls decoded from the input.
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/HostCallSession.h"

using zelk::RunHostCallInput;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = RunHostCallInput(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "host-call fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
