/*
 * Reads the command line strictly from left to right: an optional processor pair, then one plug-in
 * path that must be the last argument.
 */
#include "bench/editor/BenchArgs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zelk {

namespace {
// A processor number: digits only, below 4096.
bool ParseCpu(const char* text, int& cpu) {
  if (*text == '\0' || std::strspn(text, "0123456789") != std::strlen(text)) return false;
  errno = 0;
  const long v = std::strtol(text, nullptr, 10);
  if (errno != 0 || v >= 4096) return false;
  cpu = static_cast<int>(v);
  return true;
}
}  // namespace

bool BenchArgs::Parse(int argc, char** argv) {
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "--audio-cpu") == 0) {
    if (!ParseCpu(argv[i + 1], audioCpu)) return false;
    i += 2;
  }
  // With "--audio-cpu 3" and no path, i is 3 and so is argc, so the parse fails here.
  if (i + 1 != argc || argv[i][0] == '-') return false;
  plugin = argv[i];
  return true;
}

}  // namespace zelk
