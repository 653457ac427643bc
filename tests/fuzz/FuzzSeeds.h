#pragma once

#include <string>
#include <vector>

namespace zelk {

// Seed corpora, made when the tests run rather than kept as binaries: valid and nearly valid
// chunks from a live instance, host-call scripts that play, automate, switch programs and
// change the host's settings the way hosts do, and Standard MIDI Files of every kind the
// reader takes.
struct FuzzSeed {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<FuzzSeed> ChunkSeeds();
std::vector<FuzzSeed> HostCallSeeds();
std::vector<FuzzSeed> MidiFileSeeds();

}  // namespace zelk
