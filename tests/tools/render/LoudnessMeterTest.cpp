#include "tools/render/host/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using zelk::render::LoudnessMeter;

namespace zelk {

namespace {

constexpr double kRate = 48000;

double Db(double level) { return 20 * std::log10(level); }

// Interleaved frames of one sine in every channel.
std::vector<float> Sine(int channels, double frequency, double amplitude, double phase,
                        double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> samples(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto x = static_cast<float>(
        amplitude * std::sin(2 * std::numbers::pi * frequency * i / kRate + phase));
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = x;
  }
  return samples;
}

// Known answers of BS.1770: a 1 kHz sine in both channels reads as its own level in LUFS; a
// sine at a quarter of the rate sampled 45 degrees off its crests peaks 3 dB above its samples.
TEST(LoudnessMeter, SinesOfKnownLoudnessAndPeak) {
  struct Case {
    int channels;
    double frequency, amplitude, phase;
    double lufs, truePeakDb;
  };
  const Case cases[] = {
      {2, 1000, 0.1, 0, -20.0, -20.0},
      {2, 1000, 0.5, 0, -6.02, -6.02},
      {1, 1000, 0.1, 0, -20.0, -20.0},  // one channel counts as heard from both speakers
      {2, kRate / 4, 0.5, std::numbers::pi / 4, NAN, -6.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frequency << " Hz");
    LoudnessMeter meter(c.channels, kRate);
    const std::vector<float> samples = Sine(c.channels, c.frequency, c.amplitude, c.phase, 5);
    meter.Add(samples.data(), static_cast<int64_t>(samples.size() / c.channels));
    if (!std::isnan(c.lufs)) {
      EXPECT_NEAR(meter.IntegratedLufs(), c.lufs, 0.1);
    }
    EXPECT_NEAR(Db(meter.TruePeak()), c.truePeakDb, 0.2);
    EXPECT_NEAR(meter.RangeLu(), 0, 0.1);
  }
}

TEST(LoudnessMeter, SilenceAndTooShortAreMinusInfinity) {
  for (const double seconds : {5.0, 0.1}) {
    LoudnessMeter meter(2, kRate);
    const std::vector<float> samples = Sine(2, 1000, seconds > 1 ? 0 : 0.5, 0, seconds);
    meter.Add(samples.data(), static_cast<int64_t>(samples.size() / 2));
    EXPECT_EQ(meter.IntegratedLufs(), -INFINITY) << seconds;
  }
}

}  // namespace

}  // namespace zelk
