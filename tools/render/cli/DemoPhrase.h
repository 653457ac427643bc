#pragma once

#include "tools/render/host/MidiSequence.h"

namespace zelk::render {

// The phrase rendered when no MIDI file is given: seven bars of 4/4 in A minor with syncopated
// chords, an eighth-note bass line and a high note held over the last three bars, about 14 s
// at 120 beats per minute. It carries no tempo, so --tempo sets its speed.
class DemoPhrase {
public:
  static MidiSequence Sequence();
};

}  // namespace zelk::render
