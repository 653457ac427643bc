#pragma once

#include <cstdint>

namespace zelk::platform {

// One short MIDI message with the sample frame, within the current block, at which it applies.
// The accessors ignore the channel nibble.
struct IMidiEvent {
  enum Kind {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14,
  };

  int32_t offset = 0;
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;

  int MessageKind() const;
  int NoteNum() const;
  int NoteVelocity() const;
  int ProgramNum() const;
  // -1 .. 8191/8192 for a pitch-wheel message, 0 otherwise.
  double PitchBend() const;
  int ControllerNum() const { return data1; }
  // data2 / 127 for a control change of controller cc, -1 otherwise.
  double ControllerValue(int cc) const;

  // Outgoing messages on channel 1.
  static IMidiEvent MakeNoteOn(int note, int velocity, int offset);
  static IMidiEvent MakeNoteOff(int note, int offset);
  // x from -1 to 1.
  static IMidiEvent MakePitchBend(double x);
  // x from 0 to 1.
  static IMidiEvent MakeControlChange(int controller, double x);
};

}  // namespace zelk::platform
