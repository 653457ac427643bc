#pragma once

#include <string>

namespace zelk {

// The bench host's command line, on Linux and Windows alike:
//   zelk-editor-bench [--audio-cpu N] PLUGIN
// --audio-cpu gives the audio thread processor N to itself (CorePinning).
struct BenchArgs {
  std::string plugin;
  int audioCpu = -1;  // -1: the threads go where the system puts them

  // False on anything else (the caller prints the usage and exits with status 2).
  bool Parse(int argc, char** argv);
};

}  // namespace zelk
