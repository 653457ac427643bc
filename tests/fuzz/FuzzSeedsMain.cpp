// Writes the seed corpora into DIR/chunk, DIR/hostcalls and DIR/midifile.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/FuzzSeeds.h"

using zelk::ChunkSeeds;
using zelk::FuzzSeed;
using zelk::HostCallSeeds;
using zelk::MidiFileSeeds;

namespace fs = std::filesystem;

// Stops at the first seed it cannot write and leaves the earlier files in place. A file of the
// same name is replaced.
static bool WriteAll(const fs::path& dir, const std::vector<FuzzSeed>& seeds) {
  std::error_code error;
  // The error goes unread because a missing directory makes the first file fail to open, which the
  // stream check below reports.
  fs::create_directories(dir, error);
  for (const FuzzSeed& seed : seeds) {
    std::ofstream file(dir / seed.name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(seed.bytes.data()),
               static_cast<std::streamsize>(seed.bytes.size()));
    if (!file) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (dir / seed.name).c_str());
      return false;
    }
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  // The first failure ends the chain, so later corpora are not even built. The exit code is then
  // 1, against 2 for wrong usage.
  const bool written = WriteAll(dir / "chunk", ChunkSeeds()) &&
                       WriteAll(dir / "hostcalls", HostCallSeeds()) &&
                       WriteAll(dir / "midifile", MidiFileSeeds());
  return written ? 0 : 1;
}
