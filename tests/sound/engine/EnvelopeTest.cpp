/*
 * Drives an envelope generator one sample at a time and compares its output with levels and stage
 * lengths worked out by hand. A test sets the times in milliseconds, triggers the envelope and
 * calls Next once per sample, mostly through a helper that collects or skips a run of them. The
 * sample counts rest on the 44.1 kHz a generator starts with, so 10 ms is 441 samples, until one
 * test prepares it for 48 kHz. The curve tables are checked separately, against fixed reference
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "synth/engine/modulation/EnvelopeCurve.h"
#include "synth/engine/modulation/EnvelopeGenerator.h"

using zelk::engine::EnvelopeCurve;
using zelk::engine::EnvelopeGenerator;

namespace zelk {

namespace {

// 4 ms at 44.1 kHz is 176.4 samples; a stage runs while its phase is positive, so 177 samples.
constexpr int kMinStageSamples = 177;

// Advances the envelope as a side effect, so callers also use it just to skip time and drop the
// result.
std::vector<double> Samples(EnvelopeGenerator& env, int samples) {
  std::vector<double> out(samples);
  for (double& v : out) v = env.Next();
  return out;
}

TEST(EnvelopeCurveTest, ShapeMatchesReferenceValues) {
  struct Case {
    double x, k;
  };
  // Inputs outside 0 to 1 clamp to the end values. The references have six decimals, hence the
  // tolerance of half a unit in the last one.
  const Case cases[] = {{-0.5, 0.0},     {0.0, 0.0},       {0.25, 0.064540},
                        {0.5, 0.190078}, {0.75, 0.449557}, {0.875, 0.75},
                        {0.95, 0.9},     {1.0, 1.0},       {2.0, 1.0}};
  for (const Case& c : cases) EXPECT_NEAR(EnvelopeCurve::Shape(c.x), c.k, 5e-7) << "x=" << c.x;
}

TEST(EnvelopeCurveTest, TablesRunInOppositeDirections) {
  const EnvelopeCurve& curve = EnvelopeCurve::Shared();
  EXPECT_EQ(&curve, &EnvelopeCurve::Shared());
  // Entry i of the falling table is the shape at i / 8192, so its last entry stops one step short
  // of 1, at 0.99976. The rising table holds the same curve mirrored.
  EXPECT_FLOAT_EQ(curve.Rising()[0], 1.0f);
  EXPECT_NEAR(curve.Rising()[8191], 0.0000212, 5e-8);
  EXPECT_FLOAT_EQ(curve.Falling()[0], 0.0f);
  EXPECT_NEAR(curve.Falling()[8191], 0.99976, 5e-6);
  EXPECT_FLOAT_EQ(curve.Falling()[4096], static_cast<float>(EnvelopeCurve::Shape(0.5)));
  // Both values agree with scaling by 8191 and truncating: 0.5 * 8191 = 4095.5 gives 4095, and 1.0
  // stays on the last entry.
  EXPECT_EQ(EnvelopeCurve::Index(1.0), 8191);
  EXPECT_EQ(EnvelopeCurve::Index(0.5), 4095);
}

// The attack ends where the output peaks: the first decay sample reads F[8191] ~ 1.
TEST(EnvelopeTest, StagesShorterThanFourMillisecondsLastFour) {
  struct Case {
    double attackMs, decayMs;
    double attackSamples;
  };
  const Case cases[] = {{0.0, 100.0, 176.4},
                        {1.0, 100.0, 176.4},
                        {4.0, 100.0, 176.4},
                        {10.0, 100.0, 441.0},
                        {50.0, 0.0, 2205.0}};
  for (const Case& c : cases) {
    EnvelopeGenerator env;
    env.SetTimes(0.0, c.attackMs, c.decayMs, 0.0, 100.0);
    env.Trigger(1.0);
    const std::vector<double> out = Samples(env, 10000);
    const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
    // For 176.4 samples the accepted peak positions are 176 to 178. The slack covers rounding up
    // to a whole sample and a phase that ends one sample late through floating-point error.
    EXPECT_GE(peak, static_cast<long>(c.attackSamples)) << c.attackMs << "/" << c.decayMs;
    EXPECT_LE(peak, static_cast<long>(c.attackSamples) + 2) << c.attackMs << "/" << c.decayMs;
  }
}

TEST(EnvelopeTest, ZeroDecayStillTakesFourMilliseconds) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 10.0, 0.0, 0.25, 100.0);
  env.Trigger(1.0);
  int samples = 0;
  // The bound turns an envelope that never reaches its sustain into a failed check instead of an
  // endless loop.
  while (!env.IsSustaining() && samples < 10000) {
    env.Next();
    ++samples;
  }
  // 441 samples of attack, 177 of decay, then the sample that settles on the sustain level.
  EXPECT_GE(samples, 619);
  EXPECT_LE(samples, 620);
  EXPECT_DOUBLE_EQ(env.Output(), 0.25);
}

TEST(EnvelopeTest, NoAttackNoDecayRampsToSustainInFourMilliseconds) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 0.0, 0.0, 0.5, 100.0);
  env.Trigger(1.0);
  const std::vector<double> ramp = Samples(env, kMinStageSamples);
  // With neither attack nor decay a single rising stage leads to the sustain level. Its first
  // value is about 0.5 * 0.00002, and the sample after the 177th lands exactly on 0.5.
  EXPECT_LT(ramp.front(), 1e-4);
  EXPECT_TRUE(std::is_sorted(ramp.begin(), ramp.end()));
  EXPECT_GT(ramp.back(), 0.49);
  EXPECT_FALSE(env.IsSustaining());
  EXPECT_DOUBLE_EQ(env.Next(), 0.5);
  EXPECT_TRUE(env.IsSustaining());
  EXPECT_DOUBLE_EQ(env.Next(), 0.5);
}

TEST(EnvelopeTest, NoStagesAndNoSustainEndsAtOnce) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 0.0, 0.0, 0.0, 100.0);
  env.Trigger(1.0);
  // The trigger itself leaves the envelope active; it takes one call of Next to find nothing to
  // play and end.
  EXPECT_TRUE(env.IsActive());
  EXPECT_EQ(env.Next(), 0.0);
  EXPECT_FALSE(env.IsActive());
}

TEST(EnvelopeTest, DelayHoldsSilenceThenAttacks) {
  EnvelopeGenerator env;
  env.SetTimes(10.0, 10.0, 10.0, 0.5, 10.0);
  env.Trigger(1.0);
  const std::vector<double> delay = Samples(env, 441);
  EXPECT_TRUE(std::all_of(delay.begin(), delay.end(), [](double v) { return v == 0.0; }));
  // Two spare samples let the delay run out and the attack begin before the output has to be above
  // zero.
  Samples(env, 2);
  EXPECT_GT(env.Next(), 0.0);
}

TEST(EnvelopeTest, RetriggerWhileSoundingFadesOutFirst) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 10.0, 10.0, 0.6, 100.0);
  env.Trigger(0.8);
  Samples(env, 2000);
  ASSERT_TRUE(env.IsSustaining());
  const double level = env.Output();
  // The held level is the trigger's peak times the sustain: 0.8 * 0.6 = 0.48.
  ASSERT_DOUBLE_EQ(level, 0.48);

  env.Retrigger();
  const std::vector<double> fade = Samples(env, kMinStageSamples);
  // The fade scales the current level by the falling curve, whose first value is 0.99976, so the
  // output continues without a jump. Sorted in reverse means it never rises.
  EXPECT_NEAR(fade.front(), level * 0.99976, 1e-5);
  EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
  EXPECT_LT(fade.back(), 0.01 * level);

  // The new attack starts from zero and reaches the peak kept from the trigger.
  const std::vector<double> attack = Samples(env, 442);
  EXPECT_LT(attack.front(), 1e-4);
  EXPECT_NEAR(*std::max_element(attack.begin(), attack.end()), 0.8, 0.01);
}

TEST(EnvelopeTest, RetriggerFromSilenceSkipsTheFade) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 10.0, 10.0, 0.6, 100.0);
  env.Trigger(1.0);
  // A fade from level zero would give zeros for its whole length, so a second sample above zero
  // shows that the attack began at once.
  EXPECT_LT(env.Next(), 1e-4);
  EXPECT_GT(env.Next(), 0.0);
}

TEST(EnvelopeTest, ReleaseRunsFromWhateverLevelIsCurrent) {
  struct Case {
    const char* stage;
    double delayMs, attackMs, decayMs, sustain, releaseMs;
    int samplesBefore;
    bool retriggerFirst;
    double releaseSamples;  // 0: the envelope ends at once
  };
  // The sample counts place each release inside the named stage: 2000 of the 4410 attack samples,
  // or 50 of the 177 in the sustain ramp or the fade. During the delay the level is zero, so there
  // is nothing to release.
  const Case cases[] = {
      {"delay", 100.0, 10.0, 10.0, 0.5, 10.0, 100, false, 0.0},
      {"attack", 0.0, 100.0, 10.0, 0.5, 10.0, 2000, false, 441.0},
      {"decay", 0.0, 4.0, 100.0, 0.5, 10.0, 1000, false, 441.0},
      {"sustain ramp", 0.0, 0.0, 0.0, 0.5, 10.0, 50, false, 441.0},
      {"sustain", 0.0, 4.0, 4.0, 0.5, 10.0, 1000, false, 441.0},
      {"fade", 0.0, 4.0, 4.0, 0.5, 10.0, 50, true, 441.0},
      {"sustain, zero release", 0.0, 4.0, 4.0, 0.5, 0.0, 1000, false, 176.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EnvelopeGenerator env;
    env.SetTimes(c.delayMs, c.attackMs, c.decayMs, c.sustain, c.releaseMs);
    env.Trigger(1.0);
    if (c.retriggerFirst) {
      Samples(env, 1000);
      env.Retrigger();
    }
    Samples(env, c.samplesBefore);
    const double level = env.Output();
    env.Release();
    if (c.releaseSamples == 0.0) {
      EXPECT_FALSE(env.IsActive());
      EXPECT_FALSE(env.IsReleasing());
      EXPECT_EQ(env.Next(), 0.0);
      continue;
    }
    ASSERT_GT(level, 0.0);
    EXPECT_TRUE(env.IsReleasing());
    // The length is truncated and one more sample follows, so a zero release, raised to 4 ms, must
    // be over after 176 + 1 samples.
    const std::vector<double> release = Samples(env, static_cast<int>(c.releaseSamples));
    EXPECT_NEAR(release.front(), level * 0.99976, 1e-5);
    EXPECT_TRUE(std::is_sorted(release.rbegin(), release.rend()));
    Samples(env, 1);
    EXPECT_FALSE(env.IsActive());
    EXPECT_FALSE(env.IsReleasing());
    EXPECT_EQ(env.Output(), 0.0);
  }
}

TEST(EnvelopeTest, SustainChangeMovesTheHeldLevelAtOnce) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 4.0, 4.0, 0.5, 10.0);
  env.Trigger(0.8);
  Samples(env, 1000);
  ASSERT_DOUBLE_EQ(env.Output(), 0.4);
  env.SetSustain(0.25);
  // The output follows before another sample is computed, and still scales with the trigger's
  // peak: 0.8 * 0.25 = 0.2.
  EXPECT_DOUBLE_EQ(env.Output(), 0.2);
  EXPECT_DOUBLE_EQ(env.Next(), 0.2);
}

TEST(EnvelopeTest, SustainChangeDuringDecayLeavesTheOutputAlone) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 4.0, 100.0, 0.5, 10.0);
  env.Trigger(1.0);
  Samples(env, 1000);
  const double before = env.Output();
  env.SetSustain(0.1);
  // A new sustain level must not make a running decay jump; the output just keeps falling from
  // where it was.
  EXPECT_EQ(env.Output(), before);
  EXPECT_LT(env.Next(), before);
}

TEST(EnvelopeTest, SampleRateChangeSilencesAndRescalesTheStages) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 4.0, 4.0, 0.5, 10.0);
  env.Trigger(1.0);
  Samples(env, 1000);
  // The times are not set again afterwards, so the generator has to keep them in a form it can
  // convert to the new rate.
  env.Prepare(48000.0);
  EXPECT_FALSE(env.IsActive());
  EXPECT_EQ(env.Output(), 0.0);
  EXPECT_EQ(env.Next(), 0.0);

  // 4 ms at 48 kHz is 192 samples of attack; the peak is the first decay sample.
  env.Trigger(1.0);
  const std::vector<double> out = Samples(env, 1000);
  const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
  EXPECT_GE(peak, 192);
  EXPECT_LE(peak, 193);
}

TEST(EnvelopeTest, KillSilencesAtOnce) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 4.0, 4.0, 0.5, 1000.0);
  env.Trigger(1.0);
  Samples(env, 1000);
  // The release lasts a full second, so ten samples in the envelope is still sounding and only the
  // kill can explain the silence.
  env.Release();
  Samples(env, 10);
  env.Kill();
  EXPECT_FALSE(env.IsActive());
  EXPECT_FALSE(env.IsReleasing());
  EXPECT_EQ(env.Next(), 0.0);
  // A trigger after a kill starts from silence: no fade.
  env.Trigger(1.0);
  EXPECT_LT(env.Next(), 1e-4);
}

}  // namespace

}  // namespace zelk
