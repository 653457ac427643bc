#include "synth/Decimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using zelk::synth::Decimator;

namespace zelk {

namespace {

// The filter's gain in dB at a frequency given as a share of the host's rate.
double GainDb(const Decimator& d, int factor, double share) {
  const double w = 2 * std::numbers::pi * share / factor;
  double re = 0, im = 0;
  const std::vector<double>& taps = d.Taps();
  for (std::size_t k = 0; k < taps.size(); ++k) {
    re += taps[k] * std::cos(w * k);
    im -= taps[k] * std::sin(w * k);
  }
  return 10 * std::log10(re * re + im * im);
}

// Flat through the audio band, at least 100 dB down wherever a component would fold into it.
TEST(Decimator, KeepsTheAudioBandAndRejectsWhatWouldFoldIntoIt) {
  for (const double rate : {44100.0, 48000.0, 96000.0}) {
    for (const int factor : {2, 4}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << factor << "x");
      Decimator d;
      d.Prepare(factor, rate, 64);
      const double band = std::min(20000.0, 0.45 * rate) / rate;
      for (double share = 0; share <= band; share += band / 200) {
        EXPECT_NEAR(GainDb(d, factor, share), 0, 0.01) << share * rate << " Hz";
      }
      for (double share = 1 - band; share <= factor / 2.0; share += 0.001) {
        EXPECT_LE(GainDb(d, factor, share), -100) << share * rate << " Hz";
      }
      EXPECT_EQ(d.Taps().size(), static_cast<std::size_t>(2 * d.DelayFrames() * factor + 1));
    }
  }
}

// A step comes out after exactly the reported delay, whatever the block lengths.
TEST(Decimator, DelaysByAWholeNumberOfHostSamples) {
  constexpr int kFactor = 4;
  Decimator d;
  d.Prepare(kFactor, 44100, 100);
  std::vector<double> in(100 * kFactor), out(100), all;
  for (int block = 0, n = 0; block < 6; ++block) {
    const int frames = block % 2 == 0 ? 100 : 37;
    for (int i = 0; i < frames * kFactor; ++i, ++n) in[i] = n >= 300 * kFactor ? 1.0 : 0.0;
    d.ProcessBlock(in.data(), out.data(), frames);
    all.insert(all.end(), out.begin(), out.begin() + frames);
  }
  // The filter is symmetric about its centre tap (about 1 / factor): centred on the step's first
  // sample, exactly the delay later, it reads half the step plus half that tap.
  EXPECT_NEAR(all[300 + d.DelayFrames()], 0.5 + 0.5 / kFactor, 1e-3);
  EXPECT_NEAR(all[300 + 2 * d.DelayFrames() + 1], 1.0, 1e-4);
}

}  // namespace

}  // namespace zelk
