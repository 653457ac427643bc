/*
 * Checks the MIDI event type from both ends: raw bytes are read through its accessors, and events
 * built by its Make functions are compared byte by byte. The tests share no state, so they can run
 * in any order.
 */
#include "plug/IMidiEvent.h"

#include <gtest/gtest.h>

using zelk::platform::IMidiEvent;

namespace zelk {

TEST(MidiEvent, AccessorsIgnoreTheChannel) {
  struct Case {
    uint8_t status, data1, data2;
    int kind, note, velocity, program;
  };
  // The kind is the status byte's high nibble, so 0x93 gives 9 whatever the channel, but 0xF8 is
  // expected as 0. A -1 marks an accessor that doesn't fit the kind.
  const Case cases[] = {
      {0x93, 60, 100, 9, 60, 100, -1}, {0x80, 61, 0, 8, 61, 0, -1},
      {0xA5, 62, 10, 10, 62, -1, -1},  {0xB0, 7, 127, 11, -1, -1, -1},
      {0xCF, 12, 0, 12, -1, -1, 12},   {0xF8, 0, 0, 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const IMidiEvent e{0, c.status, c.data1, c.data2};
    EXPECT_EQ(e.MessageKind(), c.kind) << int(c.status);
    EXPECT_EQ(e.NoteNum(), c.note) << int(c.status);
    EXPECT_EQ(e.NoteVelocity(), c.velocity) << int(c.status);
    EXPECT_EQ(e.ProgramNum(), c.program) << int(c.status);
  }
  const IMidiEvent cc{0, 0xB2, 74, 127};
  EXPECT_EQ(cc.ControllerValue(74), 1.0);
  EXPECT_EQ(cc.ControllerValue(1), -1.0);
}

TEST(MidiEvent, PitchBendRoundTrips) {
  struct Case {
    double x;
    uint8_t data1, data2;
    double back;
  };
  // Bends are 14-bit with 8192 as centre: full up sends 127 * 128 + 127 = 16383, which reads back
  // as 8191 / 8192, not 1.
  const Case cases[] = {
      {-1, 0, 0, -1}, {0, 0, 64, 0}, {1, 127, 127, 8191.0 / 8192}, {-5, 0, 0, -1}};
  for (const Case& c : cases) {
    const IMidiEvent e = IMidiEvent::MakePitchBend(c.x);
    EXPECT_EQ(e.status, 0xE0);
    EXPECT_EQ(e.data1, c.data1) << c.x;
    EXPECT_EQ(e.data2, c.data2) << c.x;
    EXPECT_DOUBLE_EQ(e.PitchBend(), c.back) << c.x;
  }
  EXPECT_EQ(IMidiEvent({0, 0x90, 1, 2}).PitchBend(), 0.0);
}

TEST(MidiEvent, Constructors) {
  const IMidiEvent on = IMidiEvent::MakeNoteOn(48, 100, 7);
  EXPECT_EQ(on.offset, 7);
  EXPECT_EQ(on.status, 0x90);
  const IMidiEvent off = IMidiEvent::MakeNoteOff(48, 3);
  EXPECT_EQ(off.status, 0x80);
  EXPECT_EQ(off.data2, 0);
  // 127 * 0.999 is 126.873, so rounding would give 127 here.
  const IMidiEvent cc = IMidiEvent::MakeControlChange(123, 0.999);
  EXPECT_EQ(cc.status, 0xB0);
  EXPECT_EQ(cc.data1, 123);
  EXPECT_EQ(cc.data2, 126) << "127 * x truncated";
}

}  // namespace zelk
