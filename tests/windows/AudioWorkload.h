#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk {

// The MIDI workload every build renders for the comparison across builds: a held saw note and a
// chord on "Programming Baseline", then a chord and a low note on "Accept No Substitute", about
// three seconds at a fixed rate and block size. Each phrase is played by a new instance, so it
// starts from silence and before the engine's random drift has wandered far (later in an
// instance's life the drift alone moves a note's level on the heavily driven preset by up to
// half a decibel). The same source renders it in the Windows test host and on Linux, so the
// builds differ only in how they were compiled.
class AudioWorkload {
public:
  static constexpr float kSampleRate = 48000.0f;
  static constexpr int32_t kBlock = 256;
  static constexpr int kChannels = 2;

  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback host);

  // Notes struck together and released together.
  struct Phrase {
    const char* name;
    const char* preset;
    std::vector<uint8_t> notes;
    int32_t lead;       // frames of silence before the note-ons; off the block grid
    int32_t length;     // frames until the note-offs
    bool heldSaw;       // one saw note: its pitch can be measured
    int32_t begin = 0;  // where the phrase's part of the render begins
    int32_t start = 0;  // frame of the note-ons in the render
  };

  static const std::vector<Phrase>& Phrases();
  static int32_t Frames();

  // Renders the workload through instances made by the plug-in's entry point: interleaved
  // stereo, Frames() long. Empty, with the reason in error, when an instance cannot be made or
  // lacks a preset or the outputs it needs.
  static std::vector<float> Render(Entry entry, audioMasterCallback host, std::string& error);

  // Interleaved 32-bit floats, little-endian as both platforms store them.
  static bool Write(const std::string& path, const std::vector<float>& samples);
  static std::vector<float> Read(const std::string& path);
};

}  // namespace zelk
