#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::standalone {

// Writes a file whole or not at all: the bytes go to a temporary file beside the target, are
// flushed to the disk and then renamed over it, so a crash or a full disk leaves the old file.
class AtomicFile {
public:
  // An empty text, or why the file could not be written.
  static std::string Write(const std::string& path, const std::vector<uint8_t>& bytes);
  static std::string Write(const std::string& path, const std::string& text);
};

}  // namespace zelk::standalone
