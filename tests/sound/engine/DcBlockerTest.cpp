#include "synth/engine/effects/DcBlocker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using zelk::engine::DcBlocker;

namespace zelk {

namespace {

// Gain of a steady sine through the blocker, from the last second of five.
double SineGainDb(double frequency, double rate) {
  DcBlocker blocker;
  blocker.Prepare(rate);
  const int frames = static_cast<int>(5 * rate);
  const int from = frames - static_cast<int>(rate);
  double in = 0, out = 0;
  for (int i = 0; i < frames; ++i) {
    const double x = std::sin(2 * std::numbers::pi * frequency * i / rate);
    const double y = blocker.Process(x);
    if (i >= from) {
      in += x * x;
      out += y * y;
    }
  }
  return 10 * std::log10(out / in);
}

TEST(DcBlocker, KeepsEverythingFromTenHertzUp) {
  for (const double rate : {22050.0, 44100.0, 96000.0}) {
    for (const double frequency : {10.0, 20.0, 100.0, 1000.0, 10000.0}) {
      SCOPED_TRACE(testing::Message() << frequency << " Hz at " << rate);
      EXPECT_NEAR(SineGainDb(frequency, rate), 0.0, 0.1);
    }
  }
}

TEST(DcBlocker, RemovesAnOffsetAndSettlesAtZero) {
  DcBlocker blocker;
  blocker.Prepare(44100);
  double y = 1;
  for (int i = 0; i < 44100; ++i) y = blocker.Process(0.25);
  EXPECT_LT(std::fabs(y), 0.25e-3);
  // Held long enough, the output reaches zero itself rather than a denormal.
  for (int i = 0; i < 60 * 44100; ++i) y = blocker.Process(0.25);
  EXPECT_EQ(y, 0.0);
}

}  // namespace

}  // namespace zelk
