#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk {

// A host callback that answers like a simple host (version, time info, product, vendor
// version) and reads every event list the plug-in sends, so a malformed list shows up (and,
// under AddressSanitizer, a list in freed or foreign memory). It counts calls by opcode in
// both modes; recording keeps each call, the MIDI out and the other event types, and
// allocates as it does. A lean host records nothing and allocates nothing, so it can stand in
// where allocations are counted, on several threads at once and for hours of audio. One host
// is active at a time: the callback has no user pointer of its own.
class TestHost {
public:
  enum class Mode { kRecording, kLean };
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
  static constexpr int kOpcodeBins = 64;

  explicit TestHost(Mode mode = Mode::kRecording);
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  audioMasterCallback Callback() const;
  intptr_t Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  // Calls seen with an opcode; opcodes outside 0..kOpcodeBins - 1 share the last bin.
  int Count(int32_t opcode) const;
  int64_t MidiEventsReceived() const { return mMidiEvents.load(); }
  int64_t OtherEventsReceived() const { return mOtherEvents.load(); }
  // Event lists with a negative count or a null entry.
  int MalformedLists() const { return mMalformedLists.load(); }

  // Recorded in the recording mode only.
  std::vector<Call> calls;
  std::vector<Midi> midiOut;
  std::vector<int32_t> otherEventTypes;

  // What the host reports; the tests set these between calls, never while the plug-in runs.
  VstTimeInfo time{};
  bool timeAvailable = true;
  std::string productName;
  intptr_t vendorVersion = 0;
  intptr_t processEventsAnswer = 1;
  intptr_t processLevel = 0;  // audioMasterGetCurrentProcessLevel: 0 unknown, 4 offline

private:
  intptr_t ReadEvents(const VstEvents* list);

  const Mode mMode;
  std::atomic<int> mCounts[kOpcodeBins] = {};
  std::atomic<int64_t> mMidiEvents{0};
  std::atomic<int64_t> mOtherEvents{0};
  std::atomic<int> mMalformedLists{0};
};

}  // namespace zelk
