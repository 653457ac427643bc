#pragma once

#include <string>

#include "tools/render/host/MidiSequence.h"

namespace zelk::render {

// The phrase every factory program is judged by, at a fixed 120 beats per minute: a low note
// held long enough to show how a sound settles, a three-note chord, and a high melody of short
// and held notes. Keys are MIDI note numbers as sent; the marks say where the analysis looks.
struct BankPhrase {
  MidiSequence sequence;
  std::string description;    // one sentence for the pages that show the measurements
  double lowNoteSeconds = 0;  // the low note sounds from 0 to here, alone
  double holdSeconds = 0;     // where the low note's held level is read; 0: not read

  // About 8.5 s of music; the low note is held 3 s and read after 2 s.
  static BankPhrase Full();
  // About 2.4 s, for quick checks: the low note held 1 s, a chord and three notes; the held
  // level is not read.
  static BankPhrase Short();
};

}  // namespace zelk::render
