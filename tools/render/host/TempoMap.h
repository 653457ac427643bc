#pragma once

#include <cstdint>
#include <vector>

#include "tools/render/host/MidiSequence.h"

namespace zelk::render {

// Converts a sequence's ticks to seconds through its tempo changes, and gives the musical
// position (tempo, quarter notes, bar start, time signature) at any time. A sequence without
// tempo events plays at the default tempo; one without a time signature is in 4/4.
class TempoMap {
public:
  struct Position {
    double bpm = 120;
    double ppq = 0;  // quarter notes since the start
    double barStartPpq = 0;
    int32_t numerator = 4;
    int32_t denominator = 4;
  };

  TempoMap(const MidiSequence& sequence, double defaultBpm);

  double Seconds(int64_t tick) const;
  Position At(double seconds) const;

private:
  // From its first tick on, the sequence runs at one tempo.
  struct Segment {
    int64_t tick;
    double seconds;
    double ppq;
    double secondsPerTick;
    double quartersPerTick;
    double bpm;
  };
  struct Meter {
    double ppq;
    int32_t numerator;
    int32_t denominator;
  };

  const Segment& SegmentAtTick(int64_t tick) const;
  std::vector<Segment> mSegments;
  std::vector<Meter> mMeters;
};

}  // namespace zelk::render
