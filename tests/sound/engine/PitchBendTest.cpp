/*
 * Checks the two steps from a MIDI pitch wheel message to an oscillator's frequency factor: two
 * data bytes become a bend from -1 to just under 1, and that bend with a range in semitones
 * becomes a power of two.
 */
#include "synth/engine/voice/PitchBend.h"

#include <cmath>

#include <gtest/gtest.h>

using zelk::engine::PitchBend;

namespace zelk {

namespace {

TEST(PitchBendTest, MidiValue) {
  struct Case {
    int data1;
    int data2;
    double bend;
  };
  // data2 holds the high seven bits: {0, 96} is 96 * 128 = 12288, and (12288 - 8192) / 8192 = 0.5.
  const Case cases[] = {
      {0, 64, 0.0},
      {0, 0, -1.0},
      {127, 127, 8191.0 / 8192},
      {0, 96, 0.5},
      {0x80 | 127, 0x80 | 127, 8191.0 / 8192},  // stray high bits are not data
  };
  for (const Case& c : cases)
    EXPECT_EQ(PitchBend::FromMidi(c.data1, c.data2), c.bend) << c.data1 << " " << c.data2;
}

TEST(PitchBendTest, FactorPerOscillatorRange) {
  struct Case {
    double bend;
    int range;
    double factor;
  };
  const Case cases[] = {
      {1.0, 12, 2.0},  // an octave up
      {1.0, 0, 1.0},   // the other oscillator unchanged
      {8191.0 / 8192, 12, std::pow(2.0, 8191.0 / 8192)},
      {-1.0, 12, 0.5},
      {0.5, 2, std::pow(2.0, 1.0 / 12)},
      {0.0, 12, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PitchBend::Factor(c.bend, c.range), c.factor) << c.bend << " " << c.range;
}

}  // namespace

}  // namespace zelk
