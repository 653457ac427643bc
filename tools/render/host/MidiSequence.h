#pragma once

#include <cstdint>
#include <vector>

namespace zelk::render {

// The playable content of a Standard MIDI File with all tracks merged: channel messages in time
// order (file order within one tick), the tempo and time-signature changes, and the timing
// base. Times are in the file's ticks.
struct MidiSequence {
  struct Event {
    int64_t tick = 0;
    uint8_t bytes[3] = {};
    uint8_t size = 0;  // 2 or 3
  };
  struct TempoChange {
    int64_t tick = 0;
    int32_t microsPerQuarter = 500000;
  };
  struct MeterChange {
    int64_t tick = 0;
    int32_t numerator = 4;
    int32_t denominator = 4;
  };

  // Metrical timing: ticks per quarter note. Ignored when ticksPerSecond is set.
  int32_t ticksPerQuarter = 480;
  // Time-code timing (frames per second times ticks per frame), 0 for metrical timing.
  double ticksPerSecond = 0;
  std::vector<Event> events;
  std::vector<TempoChange> tempos;
  std::vector<MeterChange> meters;
  // The last tick of the sequence: its latest event or end-of-track mark.
  int64_t endTick = 0;
};

}  // namespace zelk::render
