#pragma once

namespace zelk::engine {

// Pitch-bend arithmetic: the MIDI message's value and the increment factor per oscillator,
// whose ranges differ so the two oscillators can bend by different amounts.
class PitchBend {
public:
  // -1 .. 8191/8192 from the message's two data bytes (centre 8192).
  static double FromMidi(int data1, int data2);

  // Increment factor for a bend -1..1 and a range in semitones.
  static double Factor(double bend, int rangeSemitones);
};

}  // namespace zelk::engine
