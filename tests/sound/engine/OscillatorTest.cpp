#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/Fft.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/WaveTableBank.h"
#include "tests/sound/engine/PlainOscillator.h"

using zelk::engine::Biquad;
using zelk::engine::DriftDepths;
using zelk::engine::Fft;
using zelk::engine::Oscillator;
using zelk::engine::RandomSource;
using zelk::engine::WaveTableBank;

namespace zelk {

namespace {

constexpr int kN = WaveTableBank::kTableSize;
const DriftDepths kNoDrift{};

// Note 9 sounds at 440 / 64 = 6.875 Hz, so at 56320 Hz the increment is exactly 1/8192 and one
// cycle visits every table position; its table carries 2618 harmonics, close to the ideal wave.
constexpr double kExactPitch = 9.0;
constexpr double kExactRate = 56320.0;

class OscillatorTest : public ::testing::Test {
protected:
  OscillatorTest() : osc(WaveTableBank::Shared(), random) {
    random.Seed(11u);
    osc.SetPitch(kExactPitch, kExactRate, 0.5);
    osc.SetLevel(1.0);
    osc.SetBend(0.0);
  }

  // Moves the phase to `target` without re-drawing (valid for targets in [0, 1]).
  void MoveTo(double target) {
    PlainOscillator::Advance(osc, phase, 0.0, target - phase, osc.Level(), osc.Width(), kNoDrift);
  }

  // One whole cycle from phase 0; no wrap, so level, width and bend stay as set.
  std::vector<double> Cycle(OscShape shape, double width) {
    std::vector<double> out(kN);
    for (double& v : out) {
      v = PlainOscillator::Wave(osc, phase, shape, width);
      PlainOscillator::Advance(osc, phase, 1.0, 0.0, osc.Level(), width, kNoDrift);
    }
    return out;
  }

  RandomSource random;
  Oscillator osc;
  double phase = 0.0;
};

TEST(PulseWidthTableTest, EntriesSpanFourToHalfTheTable) {
  struct Case {
    double width;
    int offset;
    double scale;
  };
  const Case cases[] = {
      {0.0, 4, 256.125061064973}, {0.5, 2049, 8388608.0 / (2049.0 * 6143.0)}, {1.0, 4096, 0.5}};
  const WaveTableBank& bank = WaveTableBank::Shared();
  for (const Case& c : cases) {
    EXPECT_EQ(bank.PulseWidth(c.width).offset, c.offset) << c.width;
    EXPECT_FLOAT_EQ(bank.PulseWidth(c.width).scale, static_cast<float>(c.scale)) << c.width;
  }
}

TEST_F(OscillatorTest, SawSlopeRunsFromSawToTriangle) {
  struct Case {
    double width, phase, value;
  };
  const Case cases[] = {
      {0.0, 0.01, -0.98}, {0.0, 0.25, -0.5}, {0.0, 0.5, 0.0}, {0.0, 0.75, 0.5}, {0.0, 0.99, 0.98},
      {1.0, 0.01, -0.96}, {1.0, 0.25, 0.0},  {1.0, 0.5, 1.0}, {1.0, 0.75, 0.0}, {1.0, 0.99, -0.96},
  };
  for (const Case& c : cases) {
    MoveTo(c.phase);
    EXPECT_NEAR(PlainOscillator::Wave(osc, phase, kShapeSaw, c.width), c.value, 0.01)
        << c.width << " @ " << c.phase;
  }
}

TEST_F(OscillatorTest, SawAtWidthZeroFallsInAFewSamples) {
  const std::vector<double> cycle = Cycle(kShapeSaw, 0.0);
  int falling = 0;
  for (int k = 1; k < kN; ++k) falling += cycle[k] < cycle[k - 1] - 0.1 ? 1 : 0;
  EXPECT_GE(falling, 3);
  EXPECT_LE(falling, 6);
}

TEST_F(OscillatorTest, BendBowsTheRisingSegment) {
  MoveTo(0.5);
  const double flat = PlainOscillator::Wave(osc, phase, kShapeSaw, 0.0);
  osc.SetBend(0.125);
  // The table is about 2 at mid-cycle: a bow of height 2b.
  EXPECT_NEAR(PlainOscillator::Wave(osc, phase, kShapeSaw, 0.0) - flat, 0.25, 0.01);
  MoveTo(0.001);
  const double bowedStart = PlainOscillator::Wave(osc, phase, kShapeSaw, 0.0);
  osc.SetBend(0.0);
  EXPECT_NEAR(bowedStart, PlainOscillator::Wave(osc, phase, kShapeSaw, 0.0), 0.01);
}

// The fall starts at i = kN - n, where the bow's index (kN - i) * kN / n comes out as kN: it
// must wrap to entry 0 of the note's own table. The next table starts there, and the last
// note's table ends the bank's block, so a read that does not wrap leaves it.
TEST_F(OscillatorTest, SawBowAtTheStartOfTheFallReadsEntryZeroOfItsTable) {
  struct Case {
    int note;
    double width;
  };
  const Case cases[] = {{0, 0.25}, {60, 0.5}, {126, 0.75}, {127, 1.0}};
  const double bend = 0.2;
  for (const Case& c : cases) {
    osc.SetPitch(c.note, 44100.0, 0.5);
    osc.SetBend(bend);
    const WaveTableBank::PulseWidthPair& pair = WaveTableBank::Shared().PulseWidth(c.width);
    const int i = kN - pair.offset;
    phase = (i + 0.5) / (kN - 1);
    const float* v = osc.Table();
    const double expected = pair.scale * (v[i] - v[0]) - 2.0 * bend * c.width * v[0];
    EXPECT_DOUBLE_EQ(PlainOscillator::Wave(osc, phase, kShapeSaw, c.width), expected)
        << "note " << c.note;
  }
}

// The pulse is the difference of two narrow saws m = 512 + 3584 w samples apart: low for m
// samples of each cycle, high for the rest, with no DC.
TEST_F(OscillatorTest, PulseDutyRunsFromOneSixteenthToHalf) {
  struct Case {
    double width;
    int narrowSamples;
  };
  const Case cases[] = {{0.0, 512}, {0.5, 2304}, {1.0, 4096}};
  for (const Case& c : cases) {
    osc.SetBend(0.0);
    MoveTo(0.0);
    const std::vector<double> cycle = Cycle(kShapePulse, c.width);
    const auto [lo, hi] = std::minmax_element(cycle.begin(), cycle.end());
    const double middle = (*lo + *hi) / 2.0;
    const auto low =
        std::count_if(cycle.begin(), cycle.end(), [middle](double v) { return v < middle; });
    EXPECT_NEAR(static_cast<double>(low), c.narrowSamples, 3.0) << c.width;
    double mean = 0.0;
    for (double v : cycle) mean += v / kN;
    EXPECT_NEAR(mean, 0.0, 2e-3) << c.width;
    EXPECT_NEAR(*hi - *lo, 2.0, 0.1) << c.width;
  }
}

// The narrow saws read their bow at j stretched by 8192 / 8188; the integer form must give the
// index the double product truncates to for every j, including the multiples of 2047 where the
// product falls just short of an integer.
TEST(NarrowBowIndexTest, MatchesTheTruncatedStretchEverywhere) {
  int mismatches = 0;
  for (int j = 0; j < WaveTableBank::kTableSize - 4; ++j) {
    if (Oscillator::NarrowBowIndex(j) != static_cast<int>(j * Oscillator::kNarrowStretch)) {
      ADD_FAILURE() << "j = " << j;
      if (++mismatches == 5) break;
    }
  }
  EXPECT_EQ(Oscillator::NarrowBowIndex(2047), 2047);
  EXPECT_EQ(Oscillator::NarrowBowIndex(2048), 2049);
}

TEST_F(OscillatorTest, RenderScalesByLevel) {
  MoveTo(0.3);
  const double unit = PlainOscillator::Wave(osc, phase, kShapePulse, 0.2);
  osc.SetLevel(0.25);
  EXPECT_DOUBLE_EQ(PlainOscillator::Wave(osc, phase, kShapePulse, 0.2), 0.25 * unit);
}

TEST_F(OscillatorTest, PhaseWrapsOnlyPastOneAndRedrawsOnlyThen) {
  struct Case {
    double start, step, phase;
    bool redraw;
  };
  const Case cases[] = {
      {0.5, 0.5, 1.0, false},  // exactly 1 does not wrap
      {0.75, 0.5, 0.25, true},
      {0.25, -0.5, 0.75, false},  // backwards: wraps upward without a re-draw
      {0.25, -2.25, 0.0, false},
      {0.5, 2.25, 0.75, true},  // more than a cycle at once still lands inside the table
  };
  for (const Case& c : cases) {
    MoveTo(c.start);
    osc.SetLevel(7.0);
    osc.SetWidth(0.9);
    PlainOscillator::Advance(osc, phase, 0.0, c.step, 0.3, 0.6, kNoDrift);
    EXPECT_NEAR(phase, c.phase, 1e-12) << c.start << " + " << c.step;
    EXPECT_EQ(osc.Level(), c.redraw ? 0.3 : 7.0) << c.start << " + " << c.step;
    EXPECT_EQ(osc.Width(), c.redraw ? 0.6 : 0.9) << c.start << " + " << c.step;
  }
}

TEST_F(OscillatorTest, AdvanceUsesIncrementTimesMultiplierPlusOffset) {
  osc.SetPitch(81.0, 44100.0, 0.5);
  PlainOscillator::Advance(osc, phase, 1.5, 0.001, 0.5, 0.5, kNoDrift);
  EXPECT_DOUBLE_EQ(phase, 440.0 / 44100.0 * 1.5 + 0.001);
}

TEST_F(OscillatorTest, RedrawKeepsWidthBendAndPitchInRange) {
  const DriftDepths wild{0.5, 50.0, 50.0, 50.0};
  osc.SetPitch(100.0, 44100.0, 2.0);
  osc.SetDriftRateSpread(0.05);
  double lowestBend = 1.0, highestBend = -1.0, lowestWidth = 1.0, highestWidth = 0.0;
  int flooredIncrements = 0, levelsMoved = 0;
  for (int i = 0; i < 20000; ++i) {
    PlainOscillator::Advance(osc, phase, 0.0, 1.0, 0.4, 0.5, wild);
    ASSERT_GE(osc.Width(), 0.0);
    ASSERT_LE(osc.Width(), 1.0);
    ASSERT_GE(osc.Bend(), -0.25);
    ASSERT_LE(osc.Bend(), 0.25);
    ASSERT_GE(osc.Increment(), 0.0001);
    lowestBend = std::min(lowestBend, osc.Bend());
    highestBend = std::max(highestBend, osc.Bend());
    lowestWidth = std::min(lowestWidth, osc.Width());
    highestWidth = std::max(highestWidth, osc.Width());
    flooredIncrements += osc.Increment() == 0.0001 ? 1 : 0;
    levelsMoved += osc.Level() != 0.4 ? 1 : 0;
  }
  EXPECT_EQ(lowestBend, -0.25);
  EXPECT_EQ(highestBend, 0.25);
  EXPECT_EQ(lowestWidth, 0.0);
  EXPECT_EQ(highestWidth, 1.0);
  EXPECT_GT(flooredIncrements, 0);
  EXPECT_GT(levelsMoved, 0);
}

TEST_F(OscillatorTest, WithoutDriftTheRedrawRestoresTheBaseValues) {
  osc.SetPitch(60.0, 44100.0, 0.5);
  osc.SetBend(0.2);
  PlainOscillator::Advance(osc, phase, 0.0, 1.5, 0.45, 0.35, kNoDrift);
  EXPECT_EQ(osc.Level(), 0.45);
  EXPECT_EQ(osc.Width(), 0.35);
  EXPECT_EQ(osc.Bend(), 0.125);
  EXPECT_EQ(osc.Increment(), osc.BaseIncrement());
}

TEST_F(OscillatorTest, PitchSetsIncrementAndTheTableOfItsIntegerPart) {
  struct Case {
    double pitch, tablePitch;
  };
  const Case cases[] = {{69.7, 69.0}, {30.25, 30.0}, {-7.5, 0.0}, {140.5, 127.0}};
  RandomSource otherRandom;
  for (const Case& c : cases) {
    osc.SetPitch(c.pitch, 44100.0, 0.5);
    EXPECT_NEAR(osc.BaseIncrement(), 440.0 * std::pow(2.0, (c.pitch - 81.0) / 12.0) / 44100.0,
                1e-15);
    EXPECT_EQ(osc.Increment(), osc.BaseIncrement());
    Oscillator reference(WaveTableBank::Shared(), otherRandom);
    reference.SetPitch(c.tablePitch, 44100.0, 0.5);
    reference.SetLevel(1.0);
    for (double target : {0.1, 0.45, 0.8}) {
      MoveTo(target);
      EXPECT_EQ(PlainOscillator::Wave(osc, phase, kShapeSaw, 0.3),
                PlainOscillator::Wave(reference, target, kShapeSaw, 0.3))
          << c.pitch;
    }
  }
}

TEST_F(OscillatorTest, NoiseIsScaledGaussianThroughTheColourFilter) {
  RandomSource reference;
  reference.Seed(21u);
  random.Seed(21u);
  osc.SetLevel(0.8);
  Biquad colour(Biquad::kLowPass), expectedColour(Biquad::kLowPass);
  colour.SetFrequency(3500.0);
  expectedColour.SetFrequency(3500.0);
  for (int i = 0; i < 100; ++i) {
    const double expected = expectedColour.Process(reference.CachedGaussian() * 0.8 * 0.5);
    ASSERT_EQ(osc.NextNoise(colour), expected) << i;
  }
}

// A band-limited saw at a high note (nominal bend): everything in the spectrum other than its
// harmonics below 18 kHz is aliasing or table noise. Measured floor: -75 dB (note 105) and
// -74 dB (note 117) below the fundamental. For comparison, an unfiltered saw at note 117 has
// its first alias (harmonic 7, folded to 19.5 kHz) only 17 dB down.
TEST(OscillatorBandLimitTest, HighSawAliasesFarBelowItsFundamental) {
  constexpr double kRate = 44100.0;
  constexpr int kSize = 32768;
  for (int note : {105, 117}) {
    RandomSource random;
    random.Seed(5u);
    Oscillator osc(WaveTableBank::Shared(), random);
    osc.SetPitch(note, kRate, 0.5);
    osc.SetLevel(1.0);
    osc.SetBend(0.125);
    const double f0 = 440.0 * std::pow(2.0, (note - 81) / 12.0);
    std::vector<double> data(2 * kSize, 0.0);
    double phase = 0.0;
    for (int i = 0; i < kSize; ++i) {
      // Blackman-Harris window keeps the leakage of the harmonics below the floor measured.
      const double t = 2.0 * std::numbers::pi * i / (kSize - 1);
      const double window =
          0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
      data[2 * i] = PlainOscillator::Wave(osc, phase, kShapeSaw, 0.0) * window;
      PlainOscillator::Advance(osc, phase, 1.0, 0.0, 1.0, 0.0, kNoDrift);
    }
    Fft::Transform(data.data(), kSize, false);
    auto magnitude = [&data](int k) { return std::hypot(data[2 * k], data[2 * k + 1]); };
    const double binHz = kRate / kSize;
    const int h = WaveTableBank::HarmonicCount(note);
    double fundamental = 0.0, floor = 0.0;
    for (int k = 1; k < kSize / 2; ++k) {
      const double f = k * binHz;
      const double nearest = std::round(f / f0);
      const bool harmonic = nearest >= 1 && nearest <= h && std::abs(f - nearest * f0) < 8 * binHz;
      if (harmonic && nearest == 1) fundamental = std::max(fundamental, magnitude(k));
      if (!harmonic && f > 20.0) floor = std::max(floor, magnitude(k));
    }
    const double db = 20.0 * std::log10(floor / fundamental);
    RecordProperty("alias_floor_db_note_" + std::to_string(note), std::to_string(db));
    EXPECT_LT(db, -65.0) << "note " << note << ": alias floor " << db << " dB";
  }
}

}  // namespace

}  // namespace zelk
