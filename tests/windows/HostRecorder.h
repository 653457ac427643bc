#pragma once

#include <cstdint>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk {

// The host side of the plug-in's host callback: answers as a plain host does (VST 2.4, 120 bpm
// in 4/4, accepting MIDI) and records every call, with a copy of each MIDI event sent to it.
// The callback carries no context of its own, so one recorder serves the whole process.
class HostRecorder {
public:
  struct Call {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
  };
  struct MidiOut {
    int32_t deltaFrames;
    uint8_t bytes[3];
  };

  static HostRecorder& Instance();
  static intptr_t VSTCALLBACK Callback(AEffect* effect, int32_t opcode, int32_t index,
                                       intptr_t value, void* ptr, float opt);

  void Clear();
  int Count(int32_t opcode) const;
  const std::vector<Call>& Calls() const { return mCalls; }
  const std::vector<MidiOut>& Midi() const { return mMidi; }

private:
  HostRecorder();
  intptr_t Answer(int32_t opcode, void* ptr);

  std::vector<Call> mCalls;
  std::vector<MidiOut> mMidi;
  VstTimeInfo mTime{};
};

}  // namespace zelk
