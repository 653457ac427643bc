#pragma once

#include <cstdint>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk::render {

// The VstEvents list handed to effProcessEvents: MIDI events of one block with their frame
// offsets. Storage grows to the largest block seen and is then reused.
class VstEventList {
public:
  void Clear() { mMidi.clear(); }
  void AddMidi(int32_t deltaFrames, const uint8_t* bytes, int size);
  bool Empty() const { return mMidi.empty(); }
  int32_t Size() const { return static_cast<int32_t>(mMidi.size()); }
  // Valid until the next AddMidi or Clear.
  VstEvents* Events();

private:
  std::vector<VstMidiEvent> mMidi;
  // VstEvents ends in a pointer array of the caller's length; intptr_t cells keep it aligned.
  std::vector<intptr_t> mList;
};

}  // namespace zelk::render
