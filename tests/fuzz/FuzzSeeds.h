#pragma once

#include <string>
#include <vector>

// Seed corpora, made from a live instance when the tests run rather than kept as binaries:
// valid and nearly valid chunks, and host-call scripts that play, automate, switch programs
// and change the host's settings the way hosts do.
struct FuzzSeed {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<FuzzSeed> ChunkSeeds();
std::vector<FuzzSeed> HostCallSeeds();
