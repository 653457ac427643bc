/*
 * Checks an in-place complex transform against a slow direct sum, a round trip, a pure cosine and
 * sizes it must refuse. Signals are interleaved, real part at 2k and imaginary part at 2k + 1, so
 * a buffer holds twice as many doubles as the size. Neither direction scales its result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "synth/engine/voice/Fft.h"

using zelk::engine::Fft;

namespace zelk {

namespace {

// The seed is fixed, so a failure can be repeated with the same signal.
std::vector<double> RandomSignal(int size, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> data(2 * size);
  for (double& v : data) v = dist(gen);
  return data;
}

// Multiplies each input by cos + i sin of the angle; a sign of -1 is the forward direction. The
// cost grows with the square of the size, so it serves small sizes only.
std::vector<double> NaiveDft(const std::vector<double>& x, int size, double sign) {
  std::vector<double> out(2 * size, 0.0);
  for (int k = 0; k < size; ++k) {
    for (int j = 0; j < size; ++j) {
      const double angle = sign * 2.0 * std::numbers::pi * static_cast<double>(j) * k / size;
      out[2 * k] += x[2 * j] * std::cos(angle) - x[2 * j + 1] * std::sin(angle);
      out[2 * k + 1] += x[2 * j] * std::sin(angle) + x[2 * j + 1] * std::cos(angle);
    }
  }
  return out;
}

TEST(FftTest, MatchesTheDirectTransformInBothDirections) {
  for (int size : {2, 4, 8, 64, 256}) {
    for (bool inverse : {false, true}) {
      std::vector<double> data = RandomSignal(size, static_cast<unsigned>(size));
      const std::vector<double> expected = NaiveDft(data, size, inverse ? 1.0 : -1.0);
      ASSERT_TRUE(Fft::Transform(data.data(), size, inverse));
      for (int i = 0; i < 2 * size; ++i) {
        EXPECT_NEAR(data[i], expected[i], 1e-12 * size) << "size " << size << " i " << i;
      }
    }
  }
}

TEST(FftTest, RoundTripScalesBySizeAtEverySupportedSize) {
  for (int size = Fft::kMinSize; size <= Fft::kMaxSize; size *= 2) {
    const std::vector<double> original = RandomSignal(size, 7u);
    std::vector<double> data = original;
    ASSERT_TRUE(Fft::Transform(data.data(), size, false));
    ASSERT_TRUE(Fft::Transform(data.data(), size, true));
    double worst = 0.0;
    for (int i = 0; i < 2 * size; ++i)
      worst = std::max(worst, std::abs(data[i] / size - original[i]));
    EXPECT_LT(worst, 1e-13) << size;
  }
}

TEST(FftTest, OutputIsInNaturalFrequencyOrder) {
  constexpr int kSize = 8192;
  std::vector<double> data(2 * kSize);
  for (int j = 0; j < kSize; ++j) data[2 * j] = std::cos(2.0 * std::numbers::pi * 5.0 * j / kSize);
  ASSERT_TRUE(Fft::Transform(data.data(), kSize, false));
  for (int k = 0; k < kSize; ++k) {
    // A real cosine splits evenly between bin 5 and its mirror, 8187, with 4096 in each. Output
    // left in bit-reversed order would show the first peak at 5120 instead.
    const double expected = (k == 5 || k == kSize - 5) ? kSize / 2.0 : 0.0;
    ASSERT_NEAR(data[2 * k], expected, 1e-8) << k;
    ASSERT_NEAR(data[2 * k + 1], 0.0, 1e-8) << k;
  }
}

TEST(FftTest, RejectsUnsupportedSizesWithoutTouchingData) {
  for (int size : {-8, 0, 1, 3, 12, 65536}) {
    // The buffer has room for 16 complex values, so 65536 must be refused before any data is
    // accessed.
    std::vector<double> data(2 * 16, 0.25);
    EXPECT_FALSE(Fft::Transform(data.data(), size, false)) << size;
    for (double v : data) ASSERT_EQ(v, 0.25);
  }
}

}  // namespace

}  // namespace zelk
