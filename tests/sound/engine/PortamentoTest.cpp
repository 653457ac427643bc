/*
 * Checks the glide between two notes: its length in samples, the countdown that tracks it and the
 * curve factor that fades the pitch offsets. Step and Start both change the countdown through a
 * reference, Step lowering it and Start setting it to the full length. A fraction of the glide
 * left picks the table entry at that fraction times 8191, rounded down.
 */
#include "synth/engine/voice/Portamento.h"

#include <vector>

#include <gtest/gtest.h>

using zelk::engine::Portamento;

namespace zelk {

namespace {

// A falling curve whose entries are easy to predict: F[i] = i / 8192.
class PortamentoTest : public ::testing::Test {
protected:
  PortamentoTest() : mFalling(8192) {
    // Each i / 8192 is exact in a float, so the tests can compare table values with EXPECT_EQ.
    for (int i = 0; i < 8192; ++i) mFalling[i] = static_cast<float>(i / 8192.0);
  }
  const float* Falling() const { return mFalling.data(); }

private:
  std::vector<float> mFalling;
};

TEST_F(PortamentoTest, LengthIsUpToThreeSeconds) {
  struct Case {
    double sampleRate;
    double portamento;
    int glide;
  };
  // The length is 3 * sampleRate * portamento: 3 * 44100 * 0.01 = 1323.
  const Case cases[] = {
      {44100.0, 1.0, 132300}, {44100.0, 0.5, 66150}, {44100.0, 0.0, 0},
      {48000.0, 1.0, 144000}, {44100.0, 0.01, 1323},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Portamento::Length(c.sampleRate, c.portamento), c.glide) << c.portamento;
}

TEST_F(PortamentoTest, LengthChangeRescalesTheRunningCountdown) {
  struct Case {
    int countdown;
    int oldGlide;
    int newGlide;
    int rescaled;
  };
  // The countdown scales by newGlide / oldGlide and drops the fraction: 100001 * 66150 / 132300 =
  // 50000.5 gives 50000, and a countdown of 1 gives 0.
  const Case cases[] = {
      {100001, 132300, 66150, 50000},  // portamento 1 -> 0.5 mid-glide halves what is left
      {132300, 132300, 66150, 66150}, {1, 132300, 66150, 0},
      {50000, 66150, 132300, 100000}, {50000, 132300, 0, 0},  // portamento 0 ends the glide
      {0, 132300, 66150, 0},          {500, 0, 66150, 0},     // no old length: nothing to continue
  };
  for (const Case& c : cases)
    EXPECT_EQ(Portamento::Rescaled(c.countdown, c.oldGlide, c.newGlide), c.rescaled)
        << c.countdown << " of " << c.oldGlide << " -> " << c.newGlide;
}

TEST_F(PortamentoTest, StepsDownTheCurveAndEndsAtZero) {
  const int glide = 8;
  int countdown = glide;
  std::vector<double> factors;
  for (int n = 0; n < 10; ++n) factors.push_back(Portamento::Step(Falling(), countdown, glide));
  for (int n = 0; n < 8; ++n) {
    // Step counts down before it reads: the first call leaves 7 of 8, and 7 / 8 * 8191 = 7167.125
    // reads entry 7167. The eighth call reads entry 0, and later calls must not take the countdown
    // below 0.
    const int index = static_cast<int>((7.0 - n) / 8.0 * 8191.0);
    EXPECT_EQ(factors[n], Falling()[index]) << n;
  }
  EXPECT_EQ(factors[7], 0.0);
  EXPECT_EQ(factors[8], 0.0);
  EXPECT_EQ(factors[9], 0.0);
  EXPECT_EQ(countdown, 0);

  int idle = 0;
  EXPECT_EQ(Portamento::Step(Falling(), idle, 0), 0.0);
  EXPECT_EQ(idle, 0);
}

TEST_F(PortamentoTest, StartFromRestAndFromARunningGlide) {
  const Portamento::Pair base{0.02, 0.03};
  const Portamento::Pair target{0.01, 0.04};

  // At rest the old offsets {0.5, 0.5} must have no effect, so osc1 starts at 0.02 - 0.01 = 0.01.
  int countdown = 0;
  const Portamento::Pair fresh =
      Portamento::Start(Falling(), countdown, 1000, base, target, {0.5, 0.5});
  EXPECT_DOUBLE_EQ(fresh.osc1, base.osc1 - target.osc1);
  EXPECT_DOUBLE_EQ(fresh.osc2, base.osc2 - target.osc2);
  EXPECT_EQ(countdown, 1000);

  // Half-way: the old offsets still count with F[floor(0.5 * 8191)].
  countdown = 500;
  const Portamento::Pair running{0.004, -0.002};
  const Portamento::Pair continued =
      Portamento::Start(Falling(), countdown, 1000, base, target, running);
  // 0.5 * 8191 = 4095.5 picks entry 4095, about 0.5, so osc1 starts near 0.02 + 0.5 * 0.004 - 0.01
  // = 0.012 and the pitch does not jump.
  const double c = Falling()[4095];
  EXPECT_DOUBLE_EQ(continued.osc1, base.osc1 + c * running.osc1 - target.osc1);
  EXPECT_DOUBLE_EQ(continued.osc2, base.osc2 + c * running.osc2 - target.osc2);
  EXPECT_EQ(countdown, 1000);

  // A full countdown reads just below the last entry, never past the table.
  countdown = 1000;
  const Portamento::Pair top = Portamento::Start(Falling(), countdown, 1000, base, target, running);
  EXPECT_DOUBLE_EQ(top.osc1, base.osc1 + Falling()[8190] * running.osc1 - target.osc1);
}

}  // namespace

}  // namespace zelk
