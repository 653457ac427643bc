/*
 * Checks the random source against a known generator output, simple statistics and twins seeded
 * alike, then checks the drift built on it. The twins work only while both sides draw in the same
 * order: Gaussian values come in pairs, the cache hands out the first and then the second, and a
 * new seed discards one still waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth/engine/voice/DriftGenerator.h"
#include "synth/engine/voice/RandomSource.h"

using zelk::engine::DriftGenerator;
using zelk::engine::RandomSource;

namespace zelk {

namespace {

TEST(RandomSourceTest, IsTheStandardMersenneTwister) {
  // The 10000th output of MT19937 seeded with 5489 is 4123659995.
  RandomSource random;
  random.Seed(5489u);
  // Each Uniform call must use up exactly one 32-bit output for the next one to be the 10000th.
  for (int i = 0; i < 9999; ++i) random.Uniform();
  EXPECT_DOUBLE_EQ(random.Uniform(), 2.0 * 4123659995.0 / 4294967295.0 - 1.0);
}

TEST(RandomSourceTest, UniformCoversMinusOneToOne) {
  RandomSource random;
  random.Seed(1u);
  double lowest = 1.0, highest = -1.0;
  for (int i = 0; i < 100000; ++i) {
    const double u = random.Uniform();
    ASSERT_GE(u, -1.0);
    ASSERT_LE(u, 1.0);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  // About 50 of the 100000 draws should fall within 0.001 of each end.
  EXPECT_LT(lowest, -0.999);
  EXPECT_GT(highest, 0.999);
}

TEST(RandomSourceTest, GaussianPairsHaveUnitVarianceAndNoCorrelation) {
  RandomSource random;
  random.Seed(2u);
  constexpr int kPairs = 100000;
  double sum = 0.0, squares = 0.0, products = 0.0;
  for (int i = 0; i < kPairs; ++i) {
    double a, b;
    random.GaussianPair(a, b);
    sum += a + b;
    squares += a * a + b * b;
    products += a * b;
  }
  // The mean of 200000 unit-variance values strays by about 0.002, well inside 0.01, and the fixed
  // seed makes the outcome repeatable.
  EXPECT_NEAR(sum / (2 * kPairs), 0.0, 0.01);
  EXPECT_NEAR(squares / (2 * kPairs), 1.0, 0.02);
  EXPECT_NEAR(products / kPairs, 0.0, 0.01);
}

TEST(RandomSourceTest, CacheHandsOutBothValuesOfEachPair) {
  RandomSource pairs, cached;
  pairs.Seed(3u);
  cached.Seed(3u);
  for (int i = 0; i < 5; ++i) {
    double a, b;
    pairs.GaussianPair(a, b);
    EXPECT_EQ(cached.CachedGaussian(), a);
    EXPECT_EQ(cached.CachedGaussian(), b);
  }
  // Reseeding drops a held value.
  cached.CachedGaussian();
  cached.Seed(3u);
  pairs.Seed(3u);
  double a, b;
  pairs.GaussianPair(a, b);
  EXPECT_EQ(cached.CachedGaussian(), a);
}

// Neither source is seeded here, so construction alone must set them apart.
TEST(RandomSourceTest, InstancesCreatedTogetherDiffer) {
  RandomSource first, second;
  bool differ = false;
  for (int i = 0; i < 4; ++i) differ = differ || first.Uniform() != second.Uniform();
  EXPECT_TRUE(differ);
}

// A drift generator is a triangular bump per cycle whose height and length are clamped draws:
// the first value of each pair spreads the length, the second is the height.
TEST(DriftGeneratorTest, BumpsFollowTheDrawnPairs) {
  RandomSource random, reference;
  random.Seed(4u);
  reference.Seed(4u);
  DriftGenerator drift(random);
  drift.SetRate(0.25);
  drift.SetRateSpread(0.5);

  // With value at 0 the drift is silent until the first wrap. Four steps of 0.25 reach exactly
  // 1.0, which does not wrap; the fifth call draws the first pair and goes on from phase 0.25.
  double rate = 0.25, phase = 0.0, value = 0.0;
  int bumps = 0;
  for (int call = 0; call < 200; ++call) {
    phase += rate;
    if (phase > 1.0) {
      double a, c;
      reference.GaussianPair(a, c);
      // The clamp keeps the factor within 0.25 to 1.75, so the rate here stays between 0.0625 and
      // 0.4375.
      rate = std::max((std::clamp(a, -1.5, 1.5) * 0.5 + 1.0) * 0.25, 0.0001);
      value = std::clamp(c, -1.5, 1.5);
      phase -= 1.0;
      ++bumps;
    }
    // The bump is 0 at both ends of the cycle, half of value at phase 0.25 and all of it at 0.5.
    ASSERT_EQ(drift.Next(), (1.0 - 2.0 * std::abs(0.5 - phase)) * value) << call;
  }
  EXPECT_GT(bumps, 30);
}

}  // namespace

}  // namespace zelk
