#pragma once

#include "plug/IMidiEvent.h"

namespace zelk::engine {

// Where the engine's MIDI output goes: the input passed through, the editor keyboard's notes
// and all-notes-off.
class MidiSink {
public:
  virtual ~MidiSink() = default;

  virtual void SendMidi(const platform::IMidiEvent& event) = 0;
};

}  // namespace zelk::engine
