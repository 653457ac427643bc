/*
 * Checks how TempoMap turns MIDI ticks into seconds, and seconds into a musical position. The
 * tests build a small MidiSequence by hand, make a map from it with a default tempo in BPM, and
 * compare Seconds() and At() with fixed values.
 */
#include <gtest/gtest.h>

#include "tools/render/host/MidiSequence.h"
#include "tools/render/host/TempoMap.h"

using zelk::render::MidiSequence;
using zelk::render::TempoMap;

namespace zelk {

namespace {

MidiSequence WithTempos(std::vector<MidiSequence::TempoChange> tempos) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.tempos = std::move(tempos);
  return sequence;
}

TEST(TempoMap, TicksToSecondsThroughTempoChanges) {
  // 120 BPM, then 60 BPM from the second beat on (a quarter is 96 ticks).
  const TempoMap map(WithTempos({{0, 500000}, {192, 1000000}}), 90);
  // Tick 240 lies 48 ticks past the change at 192, where a quarter starts to last a full second:
  // 1.0 + 48 / 96 = 1.5 s.
  const struct {
    int64_t tick;
    double seconds;
  } cases[] = {{0, 0}, {96, 0.5}, {192, 1.0}, {240, 1.5}, {288, 2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(map.Seconds(c.tick), c.seconds) << c.tick;
}

TEST(TempoMap, DefaultTempoOnlyWithoutTempoEvents) {
  EXPECT_DOUBLE_EQ(TempoMap(WithTempos({}), 90).Seconds(96), 60.0 / 90);
  // A first tempo later than tick 0 leaves the start at the default tempo.
  const TempoMap late(WithTempos({{96, 1000000}}), 120);
  EXPECT_DOUBLE_EQ(late.Seconds(96), 0.5);
  EXPECT_DOUBLE_EQ(late.Seconds(192), 1.5);
}

TEST(TempoMap, PositionWithTempoAndMeter) {
  MidiSequence sequence = WithTempos({{0, 500000}, {384, 1000000}});
  // Two bars of 4/4, then 3/4.
  sequence.meters = {{0, 4, 4}, {768, 3, 4}};
  const TempoMap map(sequence, 120);
  // The tempo halves at tick 384, which is 2 s and quarter 4. So 9.5 s is quarter 4 + 7.5 = 11.5,
  // and 3/4 bars counted from quarter 8 put the bar start at 11.
  const struct {
    double seconds;
    double bpm, ppq, barStart;
    int numerator;
  } cases[] = {
      {0.25, 120, 0.5, 0, 4}, {1.0, 120, 2, 0, 4},    {2.5, 60, 4.5, 4, 4},
      {6.0, 60, 8, 8, 3},     {9.5, 60, 11.5, 11, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const TempoMap::Position p = map.At(c.seconds);
    EXPECT_DOUBLE_EQ(p.bpm, c.bpm);
    EXPECT_NEAR(p.ppq, c.ppq, 1e-9);
    EXPECT_NEAR(p.barStartPpq, c.barStart, 1e-9);
    EXPECT_EQ(p.numerator, c.numerator);
    EXPECT_EQ(p.denominator, 4);
  }
}

TEST(TempoMap, TimeCodeKeepsItsClock) {
  MidiSequence sequence = WithTempos({{0, 1000000}});
  sequence.ticksPerSecond = 1000;
  const TempoMap map(sequence, 120);
  // Time-code ticks ignore the 96 ticks per quarter that the helper sets.
  EXPECT_DOUBLE_EQ(map.Seconds(1500), 1.5);
  EXPECT_NEAR(map.At(1.5).ppq, 1.5, 1e-12);  // 60 BPM: one quarter a second
}

}  // namespace

}  // namespace zelk
