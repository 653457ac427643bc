#pragma once

#include "tools/render/host/MidiSequence.h"

namespace zelk::render {

// The phrase rendered when no MIDI file is given: fifteen bars of 4/4 in A minor, about 30 s
// at 120 beats per minute, in five sections of three bars that each open with a program change
// and a channel volume: a pad, a bass line, a gliding lead, bell arpeggios and a pad gated on
// the beat, from F2 to C7. It carries no tempo, so --tempo sets its speed.
class DemoPhrase {
public:
  static MidiSequence Sequence();
};

}  // namespace zelk::render
