// The engine's saturating stages fed far beyond full scale, as extreme resonance, drive and
// volume settings make them inside the voice and effect chain: each must keep the sign of what
// it is fed and settle once the input ends. The soak found a phaser that had run away on such
// a burst and sent full-scale DC for good after every note had ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/engine/voice/LadderFilter.h"
#include "synth/engine/effects/Phaser.h"

using zelk::engine::LadderFilter;
using zelk::engine::Phaser;

namespace zelk {

TEST(LargeSignals, LadderKeepsTheSignOfAHugeInput) {
  for (double input : {-3e4, -6e4, -1e5, -1e6, 1e5, 1e6}) {
    for (double resonance : {0.0, 0.5, 1.0}) {
      LadderFilter ladder;
      LadderFilter::State<double> stages{};
      ladder.Prepare(44100.0);
      ladder.SetResonance(resonance);
      const LadderFilter::Tuning<double> tuning = ladder.TuningFor(1000.0);
      double y = 0.0;
      for (int i = 0; i < 4410; ++i) y = LadderFilter::Process(stages, tuning, input);
      EXPECT_TRUE(std::isfinite(y)) << input << " " << resonance;
      EXPECT_GT(y * input, 0.0) << input << " " << resonance << ": " << y;
    }
  }
}

TEST(LargeSignals, PhaserSettlesAfterAHugeBurst) {
  for (double amplitude : {1e4, 1e5, 1e6}) {
    Phaser phaser;
    phaser.Prepare(44100.0);
    phaser.SetLfoRate(0.9);
    phaser.SetFrequency(1, 10.35);
    phaser.SetFrequency(2, 708.0);
    phaser.SetFrequency(3, 10446.0);
    phaser.SetFeedback(0.8);
    phaser.SetDepth(0.6);
    phaser.SetLevel(1.0);
    phaser.SetStereo(false);
    std::vector<double> left(512), right(512);
    double tail = 0.0;
    for (int block = 0; block < 200; ++block) {
      for (int i = 0; i < 512; ++i)
        left[i] = right[i] = block < 20 ? amplitude * ((i / 64) % 2 ? 1 : -1) : 0.0;
      phaser.ProcessBlock(left.data(), right.data(), 512);
      if (block >= 100) {
        for (double x : left) tail = std::max(tail, std::fabs(x));
      }
    }
    EXPECT_LT(tail, 1e-6) << amplitude;
  }
}

}  // namespace zelk
