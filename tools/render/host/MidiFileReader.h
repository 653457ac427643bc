#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/host/MidiSequence.h"

namespace zelk::render {

// Reads Standard MIDI Files of format 0 and 1: running status, tempo and time-signature
// changes, all tracks merged. SysEx and other meta events are skipped. Every length in the
// file is checked against the data, so a truncated or hostile file ends in a HostError that
// names the file and the fault, never in a read past the end.
class MidiFileReader {
public:
  // Files above this size are refused before reading.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  static MidiSequence Read(const std::string& path);
  // name is used in error messages only.
  static MidiSequence Parse(const std::vector<uint8_t>& data, const std::string& name);
};

}  // namespace zelk::render
