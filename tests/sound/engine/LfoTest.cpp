/*
 * Pins down the LFO's triangle table, its phase arithmetic and its handling of rate and
 * sample-rate changes. The phase moves by rate * 0.5 / sampleRate per sample, and Next advances it
 * before reading the table, so a value read ahead is expected one increment past the stored phase.
 * Each test drives its own Lfo, which runs at 44100 Hz until Prepare sets another rate, and
 * compares it with Triangle or with hand-worked values.
 */
#include "synth/engine/modulation/Lfo.h"

#include <cmath>

#include <gtest/gtest.h>

using zelk::engine::Lfo;

namespace zelk {

namespace {

// The triangle the table samples, as a function of the cycle position.
double Triangle(double x) {
  // Subtracting the floor brings any finite position into [0, 1), so 1.375 reads as 0.375 and
  // gives 0.5.
  x -= std::floor(x);
  if (x < 0.25) return 4.0 * x;
  if (x < 0.75) return 4.0 * (0.5 - x);
  return 4.0 * (x - 1.0);
}

TEST(LfoTest, TriangleTableLandmarks) {
  struct Case {
    int index;
    float value;
  };
  const Case cases[] = {
      {0, 0.0f}, {1024, 0.5f}, {2048, 1.0f}, {4096, 0.0f}, {6144, -1.0f}, {8191, -4.0f / 8192},
  };
  const float* table = Lfo::TriangleTable();
  for (const Case& c : cases) EXPECT_FLOAT_EQ(table[c.index], c.value) << c.index;
  EXPECT_EQ(table, Lfo::TriangleTable());
}

TEST(LfoTest, CyclesAtHalfTheRate) {
  struct Case {
    double rate;
    double sampleRate;
    double period;  // samples per cycle
  };
  const Case cases[] = {
      {2.0, 44100.0, 44100.0},
      {2.0, 48000.0, 48000.0},
      {16.0, 44100.0, 5512.5},
      {0.5, 1000.0, 4000.0},
  };
  for (const Case& c : cases) {
    Lfo lfo;
    lfo.Prepare(c.sampleRate);
    lfo.SetRate(c.rate);
    int wrap = 0;
    double previous = lfo.Phase();
    // Stops at the first drop in phase; if none comes within two cycles, wrap stays 0 and the
    // check below fails.
    for (int n = 1; n <= 2 * static_cast<int>(c.period) && wrap == 0; ++n) {
      lfo.Next();
      if (lfo.Phase() < previous) wrap = n;
      previous = lfo.Phase();
    }
    EXPECT_NEAR(wrap, c.period, 1.0) << "rate " << c.rate << " at " << c.sampleRate;
  }
}

TEST(LfoTest, RateTwoSweepsTheTriangleOncePerSecond) {
  Lfo lfo;
  lfo.SetRate(2.0);
  struct Case {
    int samples;
    double value;
  };
  const Case cases[] = {{11025, 1.0}, {22050, 0.0}, {33075, -1.0}, {44100, 0.0}};
  int done = 0;
  for (const Case& c : cases) {
    double v = 0.0;
    // done carries over between cases, so one LFO runs on and the sample counts must ascend.
    for (; done < c.samples; ++done) v = lfo.Next();
    EXPECT_NEAR(v, c.value, 1e-6) << c.samples;
  }
}

TEST(LfoTest, ValueAtOffsetReadsAheadOfThePhaseWithoutMovingIt) {
  Lfo lfo;
  lfo.SetRate(2.0);
  for (int n = 0; n < 11025; ++n) lfo.Next();
  const double phase = lfo.Phase();
  ASSERT_NEAR(phase, 0.25, 1e-9);

  // A voice started now keeps the offset 0.25 and reads half a cycle from the start.
  struct Case {
    double offset;
    double value;
  };
  // At phase 0.25 an offset of 1/3 reads position 0.5833, where the falling side gives 4 * (0.5 -
  // 0.5833) = -1/3.
  const Case cases[] = {{0.0, 1.0}, {0.25, 0.0}, {0.5, -1.0}, {0.75, 0.0}, {1.0 / 3, -1.0 / 3}};
  for (const Case& c : cases) {
    const double expected = Triangle(phase + c.offset + lfo.Increment());
    EXPECT_NEAR(lfo.ValueAtOffset(c.offset), expected, 1e-6) << c.offset;
    // These values leave out the one increment of look-ahead, which shifts the result by up to 4 /
    // 44100, about 9e-5; hence the wider tolerance.
    EXPECT_NEAR(lfo.ValueAtOffset(c.offset), c.value, 1e-3) << c.offset;
  }
  EXPECT_EQ(lfo.Phase(), phase);

  const double ahead = lfo.ValueAtOffset(0.0);
  EXPECT_EQ(lfo.Next(), ahead);
}

TEST(LfoTest, ValueAtOffsetWrapsLargeOffsets) {
  Lfo lfo;
  lfo.SetRate(2.0);
  for (int n = 0; n < 5000; ++n) lfo.Next();
  EXPECT_NEAR(lfo.ValueAtOffset(1.25), lfo.ValueAtOffset(0.25), 1e-6);
  EXPECT_NEAR(lfo.ValueAtOffset(2.0 / 3), Triangle(lfo.Phase() + 2.0 / 3 + lfo.Increment()), 1e-6);
}

TEST(LfoTest, RateChanges) {
  Lfo lfo;
  lfo.SetRate(4.0);
  for (int n = 0; n < 1000; ++n) lfo.Next();
  const double phase = lfo.Phase();
  ASSERT_GT(phase, 0.0);

  lfo.SetRate(4.0);
  EXPECT_EQ(lfo.Phase(), phase) << "the same rate changes nothing";
  lfo.SetRate(8.0);
  EXPECT_EQ(lfo.Phase(), phase) << "a new rate keeps the phase";
  EXPECT_DOUBLE_EQ(lfo.Increment(), 8.0 * 0.5 / 44100.0);
  lfo.SetRate(0.0);
  EXPECT_EQ(lfo.Phase(), 0.0) << "rate 0 resets the phase";
  EXPECT_EQ(lfo.Next(), 0.0);
}

TEST(LfoTest, SampleRateRescalesTheIncrementAndIgnoresNonsense) {
  Lfo lfo;
  lfo.SetRate(16.0);
  lfo.Prepare(96000.0);
  EXPECT_DOUBLE_EQ(lfo.Increment(), 16.0 * 0.5 / 96000.0);
  // NaN compares false with everything, so a guard that only rejects rates <= 0 would let it
  // through.
  for (double bad : {0.0, -44100.0, std::nan("")}) {
    lfo.Prepare(bad);
    EXPECT_EQ(lfo.SampleRate(), 96000.0) << bad;
    EXPECT_DOUBLE_EQ(lfo.Increment(), 16.0 * 0.5 / 96000.0) << bad;
  }
}

TEST(LfoTest, WheelDepth) {
  struct Case {
    double wheel;
    double scale;
    double depth;
  };
  // The cases fit 1 - scale * (1 - wheel): wheel 0.5 at scale 0.5 gives 0.75.
  const Case cases[] = {
      {0.0, 1.0, 0.0},  // the wheel sets the depth: down means silent
      {0.3, 0.0, 1.0},  // scale 0: the wheel has no effect
      {0.5, 1.0, 0.5}, {0.5, 0.5, 0.75}, {1.0, 1.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Lfo::Depth(c.wheel, c.scale), c.depth) << c.wheel << " " << c.scale;
}

}  // namespace

}  // namespace zelk
