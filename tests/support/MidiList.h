#pragma once

#include <cstddef>
#include <cstdint>

#include "plug/VstAbi.h"

namespace zelk {

// A host's event list for effProcessEvents with room for kCapacity MIDI events, filled and
// handed over without allocating.
class MidiList {
public:
  static constexpr int kCapacity = 256;

  void Clear() { mList.numEvents = 0; }
  // False when the list is full.
  bool Add(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);
  int Count() const { return mList.numEvents; }
  VstEvents* Events() { return reinterpret_cast<VstEvents*>(&mList); }

private:
  // VstEvents with room for every pointer, as hosts allocate it.
  struct List {
    int32_t numEvents = 0;
    intptr_t reserved = 0;
    VstEvent* events[kCapacity] = {};
  };
  static_assert(offsetof(List, events) == offsetof(VstEvents, events));

  List mList;
  VstMidiEvent mEvents[kCapacity] = {};
};

}  // namespace zelk
