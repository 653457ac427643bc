/*
 * Decodes and builds three-byte MIDI messages. The readers here test the kind first, and a message
 * of another kind gives -1, or 0 for pitch bend.
 */
#include "plug/IMidiEvent.h"

#include <cmath>

namespace zelk::platform {

int IMidiEvent::MessageKind() const {
  // The high nibble is the kind, so 0x93 gives 9, a note-on; system messages from 0xF0 up give
  // kNone.
  const int kind = status >> 4;
  return kind >= kNoteOff && kind <= kPitchWheel ? kind : kNone;
}

int IMidiEvent::NoteNum() const {
  const int kind = MessageKind();
  return kind == kNoteOff || kind == kNoteOn || kind == kPolyAftertouch ? data1 : -1;
}

int IMidiEvent::NoteVelocity() const {
  const int kind = MessageKind();
  return kind == kNoteOff || kind == kNoteOn ? data2 : -1;
}

int IMidiEvent::ProgramNum() const { return MessageKind() == kProgramChange ? data1 : -1; }

double IMidiEvent::PitchBend() const {
  if (MessageKind() != kPitchWheel) return 0.0;
  return ((data2 - 64) * 128 + data1) / 8192.0;
}

double IMidiEvent::ControllerValue(int cc) const {
  return MessageKind() == kControlChange && data1 == cc ? data2 / 127.0 : -1.0;
}

IMidiEvent IMidiEvent::MakeNoteOn(int note, int velocity, int offset) {
  return {offset, 0x90, uint8_t(note), uint8_t(velocity)};
}

IMidiEvent IMidiEvent::MakeNoteOff(int note, int offset) {
  return {offset, 0x80, uint8_t(note), 0};
}

IMidiEvent IMidiEvent::MakePitchBend(double x) {
  // The 14-bit value is centred on 8192: 0.5 gives 12288, sent as 0 and 96. 1.0 reaches 16384 and
  // is cut to 16383, and NaN gives the centre.
  const double t = std::trunc(x * -8192.0);
  int v =
      8192 - (std::isnan(t) ? 0 : static_cast<int>(t < -16384 ? -16384 : (t > 16384 ? 16384 : t)));
  v = v < 0 ? 0 : (v > 16383 ? 16383 : v);
  return {0, 0xE0, uint8_t(v & 0x7F), uint8_t(v >> 7)};
}

IMidiEvent IMidiEvent::MakeControlChange(int controller, double x) {
  return {0, 0xB0, uint8_t(controller), uint8_t(static_cast<int>(x * 127.0))};
}

}  // namespace zelk::platform
