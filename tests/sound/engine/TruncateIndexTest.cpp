#include "synth/engine/core/TruncateIndex.h"

#include <cfenv>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using zelk::engine::TruncateIndex;

namespace zelk {

namespace {

// The rounding modes a host may leave the FPU in; restores the mode it found.
class RoundingModes : public ::testing::Test {
protected:
  void TearDown() override { std::fesetround(mSaved); }

  static constexpr int kModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

private:
  int mSaved = std::fegetround();
};

// Every non-negative value the lookups can see: 0, integers (table sizes and their neighbours,
// large phases) and the doubles on either side of them, halves, and products the sites form.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0.0, 0x1p-1074, 0x1p-1022, 1e-300, 0.25, 0.5, 0.75};
  const double integers[] = {1,       2,           3,     4,       7,       8,
                             511,     512,         3583,  3584,    4095,    4096,
                             8187,    8188,        8190,  8191,    8192,    8193,
                             16383,   16384,       65535, 1 << 20, 1 << 24, (1 << 24) + 1,
                             1 << 30, 2147483646.0};
  for (double n : integers) {
    values.push_back(n);
    values.push_back(std::nextafter(n, 0.0));
    values.push_back(std::nextafter(n, 1e300));
    values.push_back(n + 0.5);
    values.push_back(n - 0.5);
  }
  // Phases just below 1 times the table sizes, as the oscillator, envelope and LFO form them.
  for (double size : {8191.0, 8192.0, 3584.0}) {
    values.push_back(std::nextafter(1.0, 0.0) * size);
    values.push_back(0.999999999 * size);
  }
  return values;
}

TEST_F(RoundingModes, EdgeValuesTruncateInEveryMode) {
  const std::vector<double> values = EdgeValues();
  for (int mode : kModes) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (double x : values) {
      // Through a volatile so that every mode converts afresh.
      volatile double input = x;
      EXPECT_EQ(TruncateIndex(input), static_cast<int>(x)) << "x " << x << " mode " << mode;
    }
  }
}

TEST_F(RoundingModes, RandomValuesTruncateInEveryMode) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> phase(0.0, 1.0);
  std::uniform_real_distribution<double> wide(0.0, 2147483646.0);
  std::uniform_int_distribution<int> integer(1, 1 << 24);
  for (int mode : kModes) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (int k = 0; k < 20000; ++k) {
      const double cases[] = {
          phase(random) * 8191.0,
          phase(random) * 3584.0,
          phase(random) + phase(random) + phase(random),
          wide(random),
          static_cast<double>(integer(random)) + (k % 2 == 0 ? 1e-9 : -1e-9),
      };
      for (double x : cases) {
        volatile double input = x;
        ASSERT_EQ(TruncateIndex(input), static_cast<int>(x)) << "x " << x << " mode " << mode;
      }
    }
  }
}

}  // namespace

}  // namespace zelk
