// zelk-wavetables OUT: computes the oscillators' wavetables with the engine's own code and
// writes their floats, in the machine's byte order, to OUT; the build links the file in.
#include <cstdio>
#include <vector>

#include "synth/engine/voice/WaveTableBank.h"
#include "tools/common/WriteBuildFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelk-wavetables OUT\n");
    return 2;
  }
  const std::vector<float> tables = zelk::engine::WaveTableBank::ComputeTables();
  if (!zelk::tools::WriteBuildFile(argv[1], tables.data(), tables.size() * sizeof(float))) {
    std::fprintf(stderr, "zelk-wavetables: cannot write %s\n", argv[1]);
    return 2;
  }
  return 0;
}
