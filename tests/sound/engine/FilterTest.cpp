#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/Fft.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/FilterRouting.h"
#include "synth/engine/voice/LadderFilter.h"

using zelk::engine::Biquad;
using zelk::engine::Fft;
using zelk::engine::FilterCutoff;
using zelk::engine::FilterRouting;
using zelk::engine::LadderFilter;

namespace zelk {

namespace {

constexpr double kSampleRate = 44100.0;

// Steady-state gain of a sine through a filter, measured after the transient has died away.
template <typename Filter>
double SineGain(Filter& filter, double frequency) {
  double peak = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const double y = filter.Process(std::sin(2.0 * std::numbers::pi * frequency * i / kSampleRate));
    if (i >= 10000) peak = std::max(peak, std::abs(y));
  }
  return peak;
}

TEST(BiquadTest, ImpulseResponseFollowsTheCookbookCoefficients) {
  struct Case {
    Biquad::Kind kind;
    double frequency;
  };
  const Case cases[] = {
      {Biquad::kLowPass, 3500.0}, {Biquad::kHighPass, 3500.0}, {Biquad::kHighPass, 750.0}};
  for (const Case& c : cases) {
    const double w = 2.0 * std::numbers::pi * c.frequency / kSampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) * std::numbers::sqrt2 / 2.0;
    const double d = 1.0 / (1.0 + alpha);
    const bool low = c.kind == Biquad::kLowPass;
    const double b0 = d * (low ? 1.0 - cw : 1.0 + cw) / 2.0, b1 = (low ? 2.0 : -2.0) * b0;
    const double a1 = -2.0 * cw * d, a2 = (1.0 - alpha) * d;

    Biquad filter(c.kind);
    filter.SetFrequency(c.frequency);
    const double y0 = filter.Process(1.0);
    const double y1 = filter.Process(0.0);
    const double y2 = filter.Process(0.0);
    EXPECT_NEAR(y0, b0, 1e-14);
    EXPECT_NEAR(y1, b1 - a1 * y0, 1e-14);
    EXPECT_NEAR(y2, b0 - a1 * y1 - a2 * y0, 1e-14);
  }
}

TEST(BiquadTest, PassAndStopBandsAndHalfPowerAtTheCorner) {
  struct Case {
    Biquad::Kind kind;
    double frequency, gain;
  };
  const Case cases[] = {
      {Biquad::kLowPass, 50.0, 1.0},
      {Biquad::kLowPass, 3500.0, std::sqrt(0.5)},
      {Biquad::kLowPass, 20000.0, 0.0},
      {Biquad::kHighPass, 50.0, 0.0},
      {Biquad::kHighPass, 3500.0, std::sqrt(0.5)},
      {Biquad::kHighPass, 20000.0, 1.0},
  };
  for (const Case& c : cases) {
    Biquad filter(c.kind);
    filter.SetFrequency(3500.0);
    EXPECT_NEAR(SineGain(filter, c.frequency), c.gain, 0.03) << c.kind << " at " << c.frequency;
  }
}

TEST(BiquadTest, NearZeroOutputBecomesTheDenormalGuard) {
  for (double x : {0.0, 1e-12, -1e-12, -5e-11}) {
    Biquad filter(Biquad::kLowPass);
    filter.SetFrequency(1000.0);
    EXPECT_EQ(filter.Process(x), 1e-10) << x;
  }
  Biquad filter(Biquad::kHighPass);
  EXPECT_NE(filter.Process(0.5), 1e-10);
}

TEST(BiquadTest, SampleRateChangeClearsTheState) {
  Biquad filter(Biquad::kLowPass);
  filter.SetFrequency(1000.0);
  for (int i = 0; i < 100; ++i) filter.Process(1.0);
  filter.Prepare(kSampleRate);
  Biquad fresh(Biquad::kLowPass);
  fresh.SetFrequency(1000.0);
  EXPECT_EQ(filter.Process(0.3), fresh.Process(0.3));
}

// One voice's ladder: its coefficients and stages of its own, as a voice's lanes give it.
struct Ladder {
  Ladder(double cutoff, double resonance) {
    filter.SetResonance(resonance);
    tuning = filter.TuningFor(cutoff);
  }
  double Process(double x) { return LadderFilter::Process(stages, tuning, x); }

  LadderFilter filter;
  LadderFilter::Tuning<double> tuning;
  LadderFilter::State<double> stages{};
};

std::vector<double> LadderOutput(double cutoff, double resonance, int samples) {
  Ladder ladder(cutoff, resonance);
  std::vector<double> out(samples);
  for (int i = 0; i < samples; ++i) out[i] = ladder.Process(i % 7 == 0 ? 0.8 : -0.1);
  return out;
}

// Resonance limits the normalised cutoff: below 0.25 to 0.5 - resonance, from 0.25 on to 0.25.
// Cutoffs above the cap therefore give bit-identical output; below it they do not.
TEST(LadderFilterTest, ResonanceCapsTheNormalisedCutoff) {
  struct Case {
    double resonance, cutoffA, cutoffB;
    bool identical;
  };
  const Case cases[] = {
      {0.0, 18000.0, 17999.0, false},  // no cap at all: 18000 Hz is fc 0.408
      {0.1, 18000.0, 17640.0, true},   // capped at 0.4 = 17640 Hz
      {0.1, 17640.0, 17000.0, false}, {0.25, 15000.0, 11025.0, true},  // capped at 0.25 = 11025 Hz
      {0.9, 18000.0, 11025.0, true},  {0.9, 11025.0, 10000.0, false},
  };
  for (const Case& c : cases) {
    const bool same =
        LadderOutput(c.cutoffA, c.resonance, 500) == LadderOutput(c.cutoffB, c.resonance, 500);
    EXPECT_EQ(same, c.identical) << "resonance " << c.resonance << ": " << c.cutoffA << " vs "
                                 << c.cutoffB;
  }
}

// Coefficients retuned step by step are those worked out afresh for the settings they end at,
// whatever path of changes led there (the tuning is kept across changes that leave the
// normalised cutoff as it was).
TEST(LadderFilterTest, CoefficientsFollowTheLastSettings) {
  struct Step {
    double cutoff, resonance;
  };
  const std::vector<std::vector<Step>> paths = {
      {{1000.0, 0.2}, {1000.0, 0.7}, {1000.0, 0.0}},     // resonance alone, no cap reached
      {{18000.0, 0.0}, {18000.0, 0.1}, {18000.0, 0.3}},  // the cap moves fc each time
      {{15000.0, 0.3}, {15000.0, 0.05}, {500.0, 0.05}},  // cap released, then the cutoff
      {{200.0, 0.5}, {12000.0, 0.5}, {200.0, 0.5}},      // back to an earlier cutoff
      {{0.0, 0.5}, {300.0, 0.5}, {0.0, 0.2}},            // through a zero cutoff
  };
  for (const std::vector<Step>& path : paths) {
    LadderFilter walked;
    walked.Prepare(44100.0);
    LadderFilter::Tuning<double> tuning = walked.TuningFor(1.0);
    for (const Step& step : path) {
      walked.Retune(tuning, step.cutoff);
      if (walked.SetResonance(step.resonance)) walked.Retune(tuning, tuning.cutoffHz);
      LadderFilter fresh;
      fresh.Prepare(44100.0);
      fresh.SetResonance(step.resonance);
      const LadderFilter::Tuning<double> expected = fresh.TuningFor(step.cutoff);
      EXPECT_EQ(tuning.tune, expected.tune) << step.cutoff << " Hz, resonance " << step.resonance;
      EXPECT_EQ(tuning.resQuad, expected.resQuad)
          << step.cutoff << " Hz, resonance " << step.resonance;
    }
  }
}

TEST(LadderFilterTest, ZeroInputStillMovesTheState) {
  Ladder ladder(1000.0, 0.0);
  double last = 0.0;
  for (int i = 0; i < 100; ++i) last = ladder.Process(0.0);
  EXPECT_GT(last, 0.0);
  EXPECT_LT(last, 1e-9);
}

TEST(LadderFilterTest, LowPassesWithoutResonance) {
  Ladder low(1000.0, 0.0);
  EXPECT_NEAR(SineGain(low, 50.0), 1.0, 0.02);
  Ladder high(1000.0, 0.0);
  EXPECT_LT(SineGain(high, 8000.0), 1e-3);
}

struct Resonance {
  double frequency;   // of the strongest component
  double peakOverDc;  // its magnitude relative to the lowest bin
};

// Where the spectrum of an impulse response peaks, by our own FFT.
Resonance PeakOf(const std::vector<double>& response) {
  const int size = static_cast<int>(response.size());
  std::vector<double> data(2 * size, 0.0);
  for (int i = 0; i < size; ++i) data[2 * i] = response[i];
  Fft::Transform(data.data(), size, false);
  auto magnitude = [&data](int k) { return std::hypot(data[2 * k], data[2 * k + 1]); };
  int best = 1;
  for (int k = 1; k < size / 2; ++k) {
    if (magnitude(k) > magnitude(best)) best = k;
  }
  return {best * kSampleRate / size, magnitude(best) / magnitude(1)};
}

std::vector<double> ImpulseResponse(double cutoff, double resonance) {
  Ladder ladder(cutoff, resonance);
  std::vector<double> response(16384);
  for (int i = 0; i < 16384; ++i) response[i] = ladder.Process(i == 0 ? 1.0 : 0.0);
  return response;
}

TEST(LadderFilterTest, HighResonanceRingsNearTheCutoff) {
  for (double cutoff : {300.0, 1000.0, 4000.0}) {
    const Resonance ringing = PeakOf(ImpulseResponse(cutoff, 0.95));
    EXPECT_NEAR(ringing.frequency, cutoff, 0.1 * cutoff) << cutoff;
    EXPECT_GT(ringing.peakOverDc, 4.0) << cutoff;
    // Without resonance the response peaks at DC.
    EXPECT_LT(PeakOf(ImpulseResponse(cutoff, 0.0)).peakOverDc, 1.01) << cutoff;
  }
}

TEST(FilterCutoffTest, ModulationMovesExponentiallyTowardsTheTop) {
  struct Case {
    double cutoff, amount, source, envelope, lfo, keyTracking, expected;
  };
  const Case cases[] = {
      {1000.0, 0.0, 1.0, 1.0, 0.0, 1.0, 1000.0},   // no amount: envelope has no effect
      {1000.0, 0.0, 0.0, 0.0, 1.0, 1.5, 1500.0},   // ... nor the LFO; key tracking scales
      {1000.0, 0.5, 1.0, 1.0, 0.0, 1.0, 10000.0},  // full envelope reaches C + 18000 A
      {1000.0, 0.5, 1.0, 0.5, 0.0, 1.0, 3162.2776601683795},  // half way: geometric mean
      {1000.0, 0.5, 1.0, 0.0, 0.0, 1.0, 1000.0},
      {1000.0, 1.0, 0.0, 0.0, -1.0, 1.0, 1000.0},  // LFO at its bottom adds nothing
      {1000.0, 1.0, 0.0, 0.0, 1.0, 1.0, 18000.0},  // LFO at its top: clamped to 18000
      {20.0, 0.0, 1.0, 0.0, 0.0, 0.25, 10.0},      // clamped below at 10 Hz
  };
  for (const Case& c : cases) {
    FilterCutoff cutoff;
    cutoff.Prepare(c.cutoff, c.amount, c.source);
    const double f = cutoff.Compute(c.envelope, cutoff.LfoPart(c.lfo), c.keyTracking);
    EXPECT_NEAR(f, c.expected, 1e-9 * c.expected)
        << c.cutoff << " " << c.amount << " " << c.envelope;
  }
}

TEST(FilterCutoffTest, IdleLfoSitsHalfWay) {
  FilterCutoff cutoff;
  cutoff.Prepare(1000.0, 0.5, 0.25);
  EXPECT_DOUBLE_EQ(cutoff.IdleLfoPart(), 0.375);
  EXPECT_DOUBLE_EQ(cutoff.LfoPart(0.0), cutoff.IdleLfoPart());
}

// The band-passes are the ladder followed by the voice high-pass at a fraction of the cutoff,
// with make-up gain.
TEST(FilterRoutingTest, TypesChooseHighPassRatioAndGain) {
  struct Case {
    int type, expectedType;
    double ratio, gain;  // ratio 0: the ladder alone
  };
  const Case cases[] = {
      {kFilterLowPass, kFilterLowPass, 0.0, 1.0},
      {kFilterBandPassWide, kFilterBandPassWide, 0.25, 4.0},
      {kFilterBandPassNarrow, kFilterBandPassNarrow, 0.75, 8.0},
      {-3, kFilterBandPassNarrow, 0.75, 8.0},
      {9, kFilterLowPass, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    FilterRouting routing;
    routing.SetType(c.type);
    EXPECT_EQ(routing.GetType(), c.expectedType);
    Ladder ladder(1000.0, 0.3), refLadder(1000.0, 0.3);
    Biquad bandPass(Biquad::kHighPass), refHighPass(Biquad::kHighPass);
    refHighPass.SetFrequency(c.ratio * 1000.0);
    for (int i = 0; i < 300; ++i) {
      const double x = std::sin(i * 0.37);
      double expected = refLadder.Process(x);
      if (c.ratio != 0.0) expected = refHighPass.Process(expected) * c.gain;
      ASSERT_DOUBLE_EQ(routing.Process(ladder.tuning, ladder.stages, bandPass, x), expected)
          << "type " << c.type << " sample " << i;
    }
  }
}

}  // namespace

}  // namespace zelk
