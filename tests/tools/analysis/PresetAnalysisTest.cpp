/*
 * Feeds synthesised signals through the preset analysis and compares the measures with values
 * worked out by hand. A signal is a function of time giving left and right; Sound samples it into
 * a stereo buffer and Measure analyses that against the full bank phrase. The last test goes below
 * this, to the power scale of Spectrogram, with mono buffers of its own. Expected timings and
 * decays depend on the phrase and the envelope window, so a change to either shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/analysis/SoundBuffer.h"
#include "tools/render/analysis/Spectrogram.h"

using zelk::render::BankPhrase;
using zelk::render::PresetAnalysis;
using zelk::render::SoundBuffer;
using zelk::render::SoundMeasures;
using zelk::render::SpectralProfile;
using zelk::render::Spectrogram;

namespace zelk {

namespace {

constexpr double kRate = 48000;
constexpr double kSeconds = 4;

// A stereo sound of kSeconds from a function of time giving (left, right).
SoundBuffer Sound(const std::function<std::pair<double, double>(double)>& at) {
  SoundBuffer sound(kRate, 2);
  const auto frames = static_cast<int64_t>(kSeconds * kRate);
  std::vector<float> interleaved(2 * static_cast<std::size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    const auto [l, r] = at(static_cast<double>(i) / kRate);
    interleaved[2 * i] = static_cast<float>(l);
    interleaved[2 * i + 1] = static_cast<float>(r);
  }
  // Write takes frames, not floats: 4 s at 48 kHz is 192000 frames from 384000 values.
  sound.Write(interleaved.data(), frames);
  return sound;
}

double Sine(double hz, double t) { return std::sin(2 * std::numbers::pi * hz * t); }

SoundMeasures Measure(const SoundBuffer& sound) {
  return PresetAnalysis::Measure(sound, BankPhrase::Full(), sound.Frames());
}

// Levels and timings of sounds whose answers are known. NaN in a row: not checked.
TEST(PresetAnalysis, MeasuresSoundsWithKnownAnswers) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double window = PresetAnalysis::kEnvelopeSeconds;
  struct Case {
    std::string name;
    std::function<std::pair<double, double>(double)> at;
    double peak, rms, centroidHz, attackSeconds, holdDb, stereoDb, ceilingShare;
    // These three default to NaN, so a row may end early and skip their checks.
    double kneeShare = kNaN, dcOffset = kNaN, lufs = kNaN;
  };
  const Case cases[] = {
      {"steady sine in both channels",
       [](double t) {
         // In K-weighted loudness a full-scale 1 kHz sine in one channel reads about -3 LUFS. Two
         // channels add 3 dB and half the amplitude takes off 6.02, which gives -6.02.
         const double x = 0.5 * Sine(1000, t);
         return std::pair{x, x};
       },
       0.5, 0.5 / std::sqrt(2.0), 1000, window, 0, SoundMeasures::kMonoDb, 0, 0, 0, -6.02},
      // Amplitude t / 2 up to 2 s: 3 dB below full at 1.414 s, the middle of the window
      // that ends half a window later.
      {"linear swell",
       [](double t) {
         const double x = std::min(t / 2, 1.0) * 0.5 * Sine(440, t);
         return std::pair{x, x};
       },
       0.5, kNaN, 440, std::sqrt(2.0) + window / 2, 0, kNaN, 0},
      // Falls 20 log10(e) / 0.3 dB a second: 58 dB in the 2 s to the hold mark.
      {"exponential decay",
       [](double t) {
         // The expected peak is the first crest, a quarter period in (1 / 1760 s), where the decay
         // has already brought 0.8 down to about 0.7985.
         const double x = std::exp(-t / 0.3) * 0.8 * Sine(440, t);
         return std::pair{x, x};
       },
       0.8 * std::exp(-1 / (4 * 440 * 0.3)), kNaN, kNaN, window,
       -2 / 0.3 * 20 * std::log10(std::numbers::e), kNaN, 0},
      {"one channel silent",
       [](double t) {
         // RMS is taken over both channels: the mean of 0.125 and 0 is 0.0625, whose root is 0.25.
         // Sum and difference of the channels are equally strong, hence 0 dB for stereo.
         return std::pair{0.5 * Sine(440, t), 0.0};
       },
       0.5, 0.25, 440, kNaN, kNaN, 0, 0},
      {"channels in antiphase",
       [](double t) {
         // The channels cancel in the sum, so the expected stereo value is the constant for that
         // extreme, not a ratio worked out here.
         const double x = 0.5 * Sine(440, t);
         return std::pair{x, -x};
       },
       0.5, kNaN, kNaN, kNaN, kNaN, SoundMeasures::kAntiphaseDb, 0},
      {"square held at the limiter",
       [](double t) {
         // Each sample has magnitude 0.97, so RMS equals peak and both shares are 1. The 4 s hold
         // 220 whole periods, so the offset cancels out.
         const double x = Sine(55, t) >= 0 ? 0.97 : -0.97;
         return std::pair{x, x};
       },
       0.97, 0.97, kNaN, kNaN, kNaN, kNaN, 1, 1, 0},
      // Beyond the knee only above it, while the sine is over 2/3.
      {"sine of 0.6 on an offset of 0.1",
       [](double t) {
         // The knee is passed when 0.1 + 0.6 s exceeds 0.5, so s > 2/3, while the lowest value,
         // -0.5, does not go beyond it. A sine is above s for 0.5 - asin(s) / pi of its period,
         // here about 0.268.
         const double x = 0.1 + 0.6 * Sine(440, t);
         return std::pair{x, x};
       },
       kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, 0, 0.5 - std::asin(2.0 / 3) / std::numbers::pi, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundMeasures m = Measure(Sound(c.at));
    EXPECT_EQ(m.nonFinite, 0);
    const auto check = [](double expected, double actual, double tolerance) {
      // An expected NaN also makes the centroid's tolerance NaN; skipping the comparison keeps
      // both out of it.
      if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, tolerance);
      }
    };
    check(c.peak, m.peak, 1e-4);
    check(c.rms, m.rms, 2e-3);
    // The window spreads a sine over neighbouring bins.
    check(c.centroidHz, m.centroidHz, 0.02 * c.centroidHz);
    check(c.attackSeconds, m.attackSeconds, 0.01);
    check(c.holdDb, m.holdDb, 1.0);
    check(c.stereoDb, m.stereoDb, 0.2);
    check(c.ceilingShare, m.ceilingShare, 1e-3);
    check(c.kneeShare, m.kneeShare, 1e-3);
    check(c.dcOffset, m.dcOffset, 1e-4);
    check(c.lufs, m.loudnessLufs, 0.1);
  }
}

// Silence has no level to time an attack or a hold against, so both must be NaN; a 0 would read as
// an instant attack or a perfectly steady hold.
TEST(PresetAnalysis, SilenceHasNoAttackNorHold) {
  const SoundMeasures m = Measure(Sound([](double) { return std::pair{0.0, 0.0}; }));
  EXPECT_EQ(m.peak, 0);
  EXPECT_EQ(m.rms, 0);
  EXPECT_TRUE(std::isnan(m.attackSeconds));
  EXPECT_TRUE(std::isnan(m.holdDb));
  EXPECT_EQ(m.stereoDb, SoundMeasures::kMonoDb);
}

TEST(PresetAnalysis, CountsSamplesThatAreNotFiniteAndMeasuresTheRest) {
  const SoundMeasures m = Measure(Sound([](double t) {
    const double x = 0.5 * Sine(1000, t);
    // The left channel is infinite at frames 48000 and 48001, the right one NaN at frame 96000.
    // The limits fall half a sample past the last frame meant, so rounding of t cannot change the
    // count.
    return std::pair{t >= 1 && t < 1 + 1.5 / kRate ? std::numeric_limits<double>::infinity() : x,
                     t >= 2 && t < 2 + 0.5 / kRate ? std::numeric_limits<double>::quiet_NaN() : x};
  }));
  // Counted by sample, not by frame: two on the left and one on the right.
  EXPECT_EQ(m.nonFinite, 3);
  EXPECT_NEAR(m.peak, 0.5, 1e-4);
  EXPECT_NEAR(m.centroidHz, 1000, 20);
}

// The profile follows timbre and envelope, not loudness.
TEST(SpectralProfile, DistanceIgnoresLevelAndSeesTimbreAndEnvelope) {
  const auto tone = [](double hz, double gain, bool gated) {
    return Sound([=](double t) {
      // Gated tones sound for the first quarter of a second in each half second. The pitch stays
      // the same, so the distance has to come from the envelope.
      const bool on = !gated || std::fmod(t, 0.5) < 0.25;
      const double x = on ? gain * Sine(hz, t) : 0.0;
      return std::pair{x, x};
    });
  };
  const auto profile = [](const SoundBuffer& sound) { return Measure(sound).profile; };
  const SpectralProfile low = profile(tone(110, 0.5, false));
  EXPECT_EQ(SpectralProfile::Distance(low, low), 0);
  // A tenth of the amplitude is 20 dB less level, and that must barely move the profile.
  EXPECT_LT(SpectralProfile::Distance(low, profile(tone(110, 0.05, false))), 0.01);
  // Four octaves higher (1760 / 110 = 16) with the same steady envelope, so only the spectrum
  // differs.
  EXPECT_GT(SpectralProfile::Distance(low, profile(tone(1760, 0.5, false))), 10);
  EXPECT_GT(SpectralProfile::Distance(low, profile(tone(110, 0.5, true))), 5);
}

TEST(Spectrogram, SineOfAmplitudeOnePeaksAtPowerOne) {
  // Two rates show that the power scale does not depend on the sample rate.
  for (const double rate : {22050.0, 48000.0}) {
    SoundBuffer sound(rate, 1);
    std::vector<float> samples(static_cast<std::size_t>(rate));
    // On a bin centre, so the window's main lobe peaks in one bin.
    const double hz = 64 * rate / 2048;
    // At 48 kHz bin 64 of 2048 is 1500 Hz, at 22050 Hz about 689 Hz.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<float>(Sine(hz, i / rate));
    sound.Write(samples.data(), static_cast<int64_t>(samples.size()));
    const Spectrogram spectrogram(sound, 2048, 512);
    // The middle frame lies wholly inside the sound, so the edges do not lower its power.
    EXPECT_NEAR(spectrogram.Power(spectrogram.Frames() / 2, 64), 1.0, 1e-3) << rate;
    // Sixteen bins from the peak, leakage must be more than 60 dB down.
    EXPECT_LT(spectrogram.Power(spectrogram.Frames() / 2, 80), 1e-6) << rate;
  }
}

}  // namespace

}  // namespace zelk
