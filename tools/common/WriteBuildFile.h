#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace zelk::tools {

// Writes size bytes to path under a temporary name beside it and renames that into place, so a
// failed run leaves no file for the build to pick up. False when any step fails.
inline bool WriteBuildFile(const std::string& path, const void* data, std::size_t size) {
  const std::string temp = path + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  bool written = out != nullptr && std::fwrite(data, 1, size, out) == size;
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

}  // namespace zelk::tools
