// libFuzzer target: effSetChunk with arbitrary program and bank chunks.
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/ChunkFuzzer.h"

using zelk::RunChunkInput;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = RunChunkInput(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "chunk fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
