// zelk-wavetables OUT: computes the oscillators' wavetables with the engine's own code and
// writes their floats, in the machine's byte order, to OUT; the build links the file in.
// Written under a temporary name and renamed, so a failed run leaves no OUT.
#include <cstdio>
#include <string>
#include <vector>

#include "synth/engine/voice/WaveTableBank.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelk-wavetables OUT\n");
    return 2;
  }
  const std::string target = argv[1];
  const std::string temp = target + ".tmp";
  const std::vector<float> tables = zelk::engine::WaveTableBank::ComputeTables();
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  bool written = out != nullptr &&
                 std::fwrite(tables.data(), sizeof(float), tables.size(), out) == tables.size();
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  if (!written || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "zelk-wavetables: cannot write %s\n", target.c_str());
    return 2;
  }
  return 0;
}
