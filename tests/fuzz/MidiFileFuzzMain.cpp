// libFuzzer target: zelk-render's Standard MIDI File reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/MidiFileFuzzer.h"

using zelk::RunMidiFileInput;

// Stopping through abort is what makes libFuzzer count the input as a crash and keep it; returning
// 0 is its ordinary end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = RunMidiFileInput(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "midi-file fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
