#include <gtest/gtest.h>

#include <vector>

#include "synth/engine/voice/DriveShaper.h"
#include "synth/engine/effects/SoftLimiter.h"
#include "synth/engine/modulation/TempoSync.h"

using zelk::engine::DriveShaper;
using zelk::engine::SoftLimiter;
using zelk::engine::TempoSync;

namespace zelk {

namespace {

TEST(SoftLimiter, LimitsToTheCeilingAndReportsOverload) {
  struct Case {
    std::vector<double> in;
    double first;
    double overload;
  };
  const double c = SoftLimiter::kCeiling;
  const Case cases[] = {
      {{3.0}, c, 1.0},         {{-3.0}, -c, 1.0},       {{2.0}, c, 1.0},   {{0.4}, 0.4, 0.0},
      {{0.5, -0.5}, 0.5, 0.0}, {{0.2, -0.7}, 0.2, 0.2}, {{1.2}, 0.0, 0.7},
  };
  for (const Case& k : cases) {
    std::vector<double> x = k.in;
    EXPECT_DOUBLE_EQ(SoftLimiter::ProcessBlock(x.data(), static_cast<int>(x.size())), k.overload);
    if (k.first != 0.0) {
      EXPECT_EQ(x[0], k.first);
    }
  }
  // The knee rises smoothly from 0.5 to the ceiling and never passes it.
  double previous = 0.5;
  for (double x = 0.51; x < 2.0; x += 0.01) {
    const double y = SoftLimiter::Apply(x);
    EXPECT_GT(y, previous);
    EXPECT_LE(y, c);
    previous = y;
  }
  EXPECT_NEAR(SoftLimiter::Apply(0.5000001), 0.5000001, 1e-6);
}

TEST(DriveShaper, PiecesMeetAtTheirJoints) {
  struct Case {
    double x, y;
  };
  for (const Case k : {Case{-1.0, -1.0}, Case{0.0, 0.0}, Case{1.0, 0.875}}) {
    EXPECT_NEAR(DriveShaper::Apply(k.x - 1e-9), k.y, 1e-8);
    EXPECT_NEAR(DriveShaper::Apply(k.x + 1e-9), k.y, 1e-8);
  }
  EXPECT_NEAR(DriveShaper::Apply(3.0), 0.875 + 0.0625 / 0.78225806451613, 1e-12);
  EXPECT_NEAR(DriveShaper::Apply(-2.5), -1.0 - 0.03125 * 1.5 / 0.75, 1e-12);
}

TEST(TempoSync, GridAndCountdown) {
  TempoSync sync;
  sync.Configure(22050.0, 9, false, true);  // "1/4" at 120 BPM, 44.1 kHz
  EXPECT_EQ(sync.Period(), 5512);
  struct Case {
    int64_t position;
    int frames;
    int countdown;
  };
  // Distance from position - frames to the next multiple of the period at or after it.
  const Case cases[] = {{512, 512, 0},        {1024, 512, 5000},       {0, 512, 512},
                        {5512 + 512, 512, 0}, {5513 + 512, 512, 5511}, {100, 512, 412}};
  for (const Case& c : cases) {
    sync.AlignToGrid(c.position, c.frames);
    EXPECT_EQ(sync.Countdown(), c.countdown) << c.position;
  }
  sync.AlignToGrid(5000 + 512, 512);
  EXPECT_EQ(sync.NextPoint(512), 512);  // just outside this block
  EXPECT_EQ(sync.Countdown(), 0);
  EXPECT_EQ(sync.NextPoint(512), 0);
  EXPECT_EQ(sync.Countdown(), 5000);
  // A period shorter than the block keeps the countdown inside the period.
  sync.Configure(1000.0, 4, true, false);
  EXPECT_EQ(sync.NextPoint(2500), 1000);
  EXPECT_EQ(sync.Countdown(), 500);
  sync.Configure(0.0, 9, true, true);  // no tempo from the host
  EXPECT_EQ(sync.Period(), 0);
  EXPECT_EQ(sync.NextPoint(512), 512);
}

}  // namespace

}  // namespace zelk
