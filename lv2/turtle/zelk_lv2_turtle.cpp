// Writes the bundle's Turtle into a folder: manifest.ttl, zelk.ttl and presets.ttl.
// Usage: zelk-lv2-turtle FOLDER DSP_BINARY UI_BINARY
#include <cstdio>
#include <fstream>
#include <string>

#include "lv2/turtle/TurtleBundle.h"

using zelk::lv2::TurtleBundle;

namespace {

// Writes to a ".part" file and renames it only once complete, so a failed write leaves no
// half-written text under the final name.
bool Write(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    // Binary mode keeps the newlines as given, on Windows too.
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    // Flushed here because the destructor would drop a write error unseen. The scope then closes
    // the file before the rename.
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using zelk::lv2::TurtleBundle;
  if (argc != 4) {
    std::fprintf(stderr, "usage: zelk-lv2-turtle FOLDER DSP_BINARY UI_BINARY\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The chain stops at the first file that fails; those already renamed stay in the folder.
  if (!Write(folder + "/manifest.ttl", TurtleBundle::Manifest(argv[2], argv[3])) ||
      !Write(folder + "/zelk.ttl", TurtleBundle::Plugin()) ||
      !Write(folder + "/presets.ttl", TurtleBundle::Presets())) {
    std::fprintf(stderr, "zelk-lv2-turtle: cannot write the Turtle into %s\n", folder.c_str());
    return 2;
  }
  return 0;
}
