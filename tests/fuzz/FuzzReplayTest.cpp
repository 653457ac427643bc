// The fuzz harnesses in the ordinary test run: every seed, and every input a fuzz run once
// failed on (regressions/<target>/), must pass every check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/ChunkFuzzer.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/HostCallSession.h"
#include "tests/fuzz/MidiFileFuzzer.h"

namespace zelk {

namespace {

namespace fs = std::filesystem;

using Harness = std::string (*)(const uint8_t*, std::size_t);

// Loads one target's saved inputs, each named after its file so that a failed expectation can
// point to it.
std::vector<FuzzSeed> Regressions(const char* target) {
  std::vector<FuzzSeed> inputs;
  const fs::path dir = fs::path(ZELK_FUZZ_REGRESSIONS) / target;
  // directory_iterator would throw on a missing directory, so a target with no saved inputs gives
  // an empty list and its test passes.
  if (!fs::is_directory(dir)) return inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    std::ifstream file(entry.path(), std::ios::binary);
    inputs.push_back({entry.path().filename().string(),
                      std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {})});
  }
  return inputs;
}

// A harness returns an empty text for a pass and a description of the problem otherwise, so the
// comparison with "" prints the problem itself. EXPECT_EQ, unlike ASSERT_EQ, lets the remaining
// inputs run after one has failed.
void ExpectAllPass(Harness harness, const std::vector<FuzzSeed>& inputs) {
  for (const FuzzSeed& input : inputs) {
    EXPECT_EQ(harness(input.bytes.data(), input.bytes.size()), "") << input.name;
  }
}

}  // namespace

TEST(FuzzReplay, ChunkSeeds) { ExpectAllPass(RunChunkInput, ChunkSeeds()); }

TEST(FuzzReplay, HostCallSeeds) { ExpectAllPass(RunHostCallInput, HostCallSeeds()); }

TEST(FuzzReplay, MidiFileSeeds) { ExpectAllPass(RunMidiFileInput, MidiFileSeeds()); }

TEST(FuzzReplay, ChunkRegressions) { ExpectAllPass(RunChunkInput, Regressions("chunk")); }

TEST(FuzzReplay, HostCallRegressions) { ExpectAllPass(RunHostCallInput, Regressions("hostcalls")); }

TEST(FuzzReplay, MidiFileRegressions) { ExpectAllPass(RunMidiFileInput, Regressions("midifile")); }

}  // namespace zelk
