#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zelk {

// Writes Standard MIDI Files for the tests, byte by byte, so they can also be made wrong on
// purpose. Events are given with absolute ticks per track and delta-coded on output.
class MidiFileBuilder {
public:
  MidiFileBuilder(int format, int ticksPerQuarter) : mFormat(format), mDivision(ticksPerQuarter) {}

  // Starts a new track; later events go into it.
  void Track();
  // A message in the current track; with runningStatus its status byte is left out when it
  // repeats the previous one.
  void Event(int64_t tick, std::initializer_list<uint8_t> bytes);
  void Note(int64_t tick, int64_t length, uint8_t note, uint8_t velocity);
  void Tempo(int64_t tick, double bpm);
  void Meter(int64_t tick, uint8_t numerator, uint8_t denominatorPower);
  void SysEx(int64_t tick, std::initializer_list<uint8_t> payload);
  void SetRunningStatus(bool on) { mRunningStatus = on; }
  void SetDivision(uint16_t division) { mDivision = division; }

  std::vector<uint8_t> Bytes() const;
  void Write(const std::string& path) const;

private:
  struct Item {
    int64_t tick;
    std::vector<uint8_t> bytes;
  };
  int mFormat;
  uint16_t mDivision;
  bool mRunningStatus = false;
  std::vector<std::vector<Item>> mTracks;
};

}  // namespace zelk
