#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelk {

// One MIDI-file fuzz input: the bytes of a file for zelk-render's reader. A refused file ends in
// the reader's HostError; an accepted one must give a sequence that makes sense (channel
// messages only, in time order, tempos above zero) and times that the tempo map turns into
// finite, non-decreasing seconds. The first broken expectation, empty when all held.
std::string RunMidiFileInput(const uint8_t* data, std::size_t size);

}  // namespace zelk
