#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

// A host callback that records what the plug-in asks and answers like a simple host. One
// recording host is active at a time (the callback has no user pointer of its own).
struct RecordingHost {
  struct Call {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
  };
  struct Midi {
    int32_t deltaFrames;
    uint8_t status, data1, data2;
  };

  std::vector<Call> calls;
  std::vector<Midi> midiOut;
  std::vector<int32_t> otherEventTypes;
  std::string productName;
  intptr_t vendorVersion = 0;
  VstTimeInfo time{};
  bool timeAvailable = true;

  RecordingHost();
  ~RecordingHost();
  audioMasterCallback Callback() const;
  int Count(int32_t opcode) const;
};
