/*
 * Precomputes stretches of constant tempo, each with its start in ticks, seconds and quarter
 * notes, so that a lookup is a binary search and one linear step. The constructor builds the tempo
 * segments first, because placing the time signatures in quarter notes needs them. Seconds
 * searches by tick; At searches by time and then finds the time signature from the quarter notes
 * it computed. Both tempo and time-signature changes must arrive sorted by tick.
 */
#include "tools/render/host/TempoMap.h"

#include <algorithm>
#include <cmath>

namespace zelk::render {

TempoMap::TempoMap(const MidiSequence& sequence, double defaultBpm) {
  const auto segmentFor = [&](int64_t tick, double seconds, double ppq, double bpm) {
    const double secondsPerQuarter = 60.0 / bpm;
    Segment segment{tick, seconds, ppq, 0, 0, bpm};
    if (sequence.ticksPerSecond > 0) {
      // Time-code files keep their clock; the tempo only decides where the beats fall.
      segment.secondsPerTick = 1.0 / sequence.ticksPerSecond;
      segment.quartersPerTick = segment.secondsPerTick / secondsPerQuarter;
    } else {
      segment.quartersPerTick = 1.0 / sequence.ticksPerQuarter;
      // At 120 BPM and 480 ticks per quarter this is 0.5 / 480, about 0.00104 seconds.
      segment.secondsPerTick = secondsPerQuarter * segment.quartersPerTick;
    }
    return segment;
  };
  // A segment at tick 0 always exists, so the lookups have one to fall back on before the first
  // tempo change.
  mSegments.push_back(segmentFor(0, 0, 0, defaultBpm));
  for (const MidiSequence::TempoChange& change : sequence.tempos) {
    const double bpm = 60e6 / change.microsPerQuarter;
    const Segment& last = mSegments.back();
    // The new segment starts where the last one has got to by then, which keeps seconds and
    // quarter notes continuous across the change.
    const double ticks = static_cast<double>(change.tick - last.tick);
    Segment next = segmentFor(change.tick, last.seconds + ticks * last.secondsPerTick,
                              last.ppq + ticks * last.quartersPerTick, bpm);
    // A later change at the same tick replaces the earlier one.
    if (change.tick == last.tick) {
      mSegments.back() = next;
    } else {
      mSegments.push_back(next);
    }
  }
  mMeters.push_back({0, 4, 4});
  for (const MidiSequence::MeterChange& change : sequence.meters) {
    const Segment& segment = SegmentAtTick(change.tick);
    const double ppq =
        segment.ppq + static_cast<double>(change.tick - segment.tick) * segment.quartersPerTick;
    Meter meter{ppq, change.numerator, change.denominator};
    // A change at the same position replaces the earlier one, including the default 4/4 at the
    // start.
    if (ppq <= mMeters.back().ppq) {
      mMeters.back() = meter;
    } else {
      mMeters.push_back(meter);
    }
  }
}

const TempoMap::Segment& TempoMap::SegmentAtTick(int64_t tick) const {
  const auto after = std::upper_bound(mSegments.begin(), mSegments.end(), tick,
                                      [](int64_t t, const Segment& s) { return t < s.tick; });
  // The segment before the first one that starts later holds the tick; this needs a tick of at
  // least 0, or there is none before it.
  return *std::prev(after);
}

double TempoMap::Seconds(int64_t tick) const {
  const Segment& segment = SegmentAtTick(tick);
  return segment.seconds + static_cast<double>(tick - segment.tick) * segment.secondsPerTick;
}

TempoMap::Position TempoMap::At(double seconds) const {
  auto after = std::upper_bound(mSegments.begin(), mSegments.end(), seconds,
                                [](double t, const Segment& s) { return t < s.seconds; });
  // A time before the start uses the first segment and gives negative quarter notes.
  const Segment& segment = after == mSegments.begin() ? mSegments.front() : *std::prev(after);
  Position position;
  position.bpm = segment.bpm;
  position.ppq =
      segment.ppq + (seconds - segment.seconds) / segment.secondsPerTick * segment.quartersPerTick;
  auto meterAfter = std::upper_bound(mMeters.begin(), mMeters.end(), position.ppq,
                                     [](double p, const Meter& m) { return p < m.ppq; });
  const Meter& meter = meterAfter == mMeters.begin() ? mMeters.front() : *std::prev(meterAfter);
  // A 6/8 bar has 6 * 4 / 8 = 3 quarters, so position 7.5 lies in the bar that starts at 6.
  const double quartersPerBar = meter.numerator * 4.0 / meter.denominator;
  // The small bias keeps a position computed a hair before a bar line in that bar.
  const double bars = std::floor((position.ppq - meter.ppq) / quartersPerBar + 1e-9);
  position.barStartPpq = meter.ppq + bars * quartersPerBar;
  position.numerator = meter.numerator;
  position.denominator = meter.denominator;
  return position;
}

}  // namespace zelk::render
