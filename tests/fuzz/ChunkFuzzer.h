#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelk {

// One chunk fuzz input: a flags byte (bit 0: bank chunk; bits 1-7: the program switched to
// first, when below 100), then the chunk bytes for effSetChunk, made on the restored reused
// instance (ReusedEffect). The answer must be 0 or 1, a refused chunk must leave the state as it
// was, an accepted one must render in bounds and survive a save and restore (of the program
// chunk, and for a fixed sample of the bank chunks, picked by their bytes, of the bank too).
// The first broken expectation, empty when all held.
std::string RunChunkInput(const uint8_t* data, std::size_t size);

}  // namespace zelk
