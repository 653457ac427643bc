#pragma once

#include <cstdint>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk::render {

// The VstEvents list handed to effProcessEvents: MIDI events of one block with their frame
// offsets. Storage grows to the largest block seen and is then reused.
class VstEventList {
 public:
  void Clear() { midi_.clear(); }
  void AddMidi(int32_t deltaFrames, const uint8_t* bytes, int size);
  bool Empty() const { return midi_.empty(); }
  int32_t Size() const { return static_cast<int32_t>(midi_.size()); }
  // Valid until the next AddMidi or Clear.
  VstEvents* Events();

 private:
  std::vector<VstMidiEvent> midi_;
  // VstEvents ends in a pointer array of the caller's length; intptr_t cells keep it aligned.
  std::vector<intptr_t> list_;
};

}  // namespace zelk::render
