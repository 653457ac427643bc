#pragma once

#include <atomic>
#include <cstdint>

#include "plug/VstAbi.h"

// A host callback that answers like a simple host and allocates nothing, so it can stand in
// where allocations are counted, on several threads at once and for hours of audio. It reads
// every event list the plug-in sends, so a malformed list shows up (and, under
// AddressSanitizer, a list in freed or foreign memory). One host is active at a time: the
// callback has no user pointer of its own.
class LeanHost {
public:
  static constexpr int kOpcodeBins = 64;

  LeanHost();
  ~LeanHost();
  LeanHost(const LeanHost&) = delete;
  LeanHost& operator=(const LeanHost&) = delete;

  audioMasterCallback Callback() const;

  // Calls seen with an opcode; opcodes outside 0..kOpcodeBins - 1 share the last bin.
  int Count(int32_t opcode) const;
  int64_t MidiEventsReceived() const { return mMidiEvents.load(); }
  int64_t OtherEventsReceived() const { return mOtherEvents.load(); }
  // Event lists with a negative count or a null entry.
  int MalformedLists() const { return mMalformedLists.load(); }

  // What the host reports; the tests set these between calls, never while the plug-in runs.
  VstTimeInfo time{};
  bool timeAvailable = true;
  char productName[256] = {};
  intptr_t vendorVersion = 0;
  intptr_t processEventsAnswer = 1;

  intptr_t Answer(int32_t opcode, void* ptr);

private:
  std::atomic<int> mCounts[kOpcodeBins] = {};
  std::atomic<int64_t> mMidiEvents{0};
  std::atomic<int64_t> mOtherEvents{0};
  std::atomic<int> mMalformedLists{0};
};
