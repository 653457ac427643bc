/*
 * Checks how one signed level steers two effects: below 0 the phaser runs, above 0 the chorus, and
 * at 0 the block passes unchanged. The tests apply settings, feed blocks until the smoothers
 * settle or partway through a glide, then read the section's state or compare output with a second
 * instance. Smoothers advance inside ProcessBlock, once per eight samples, so the number of frames
 * fed decides what value a test may expect; leaving level 0 also takes a first step within Apply.
 */
#include "synth/engine/effects/EffectSection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using zelk::engine::Chorus;
using zelk::engine::EffectSection;
using zelk::engine::EffectSettings;
using zelk::engine::Phaser;

namespace zelk {

namespace {

EffectSettings Defaults() {
  EffectSettings s;
  s.rate = 0.1;
  s.depth = 0.8;
  s.phaserFeedback = 0.7;
  s.phaserFrequency1 = 3400.0;
  s.phaserFrequency2 = 110.0;
  s.phaserFrequency3 = 12000.0;
  s.chorusDelay = 0.35;
  s.chorusSpread = 0.5;
  s.stereo = 1.0;
  s.level = 0.0;
  return s;
}

EffectSettings WithLevel(double level) {
  EffectSettings s = Defaults();
  s.level = level;
  return s;
}

// The renderer hands the effects the same mono mix on both channels.
struct Block {
  // The start offset continues the sine across blocks: block b of 512 frames begins at sample 512
  // * b, so there is no jump at the seams.
  explicit Block(int frames, int start = 0) : left(frames), right(frames) {
    for (int n = 0; n < frames; ++n)
      left[n] = right[n] = 0.3 * std::sin((start + n) * 0.07) + 0.1 * std::sin((start + n) * 0.9);
  }
  std::vector<double> left;
  std::vector<double> right;
};

// Discards the output, since callers want only the state it leaves behind. The signal starts again
// from sample 0 on each call.
void Feed(EffectSection& section, int frames) {
  Block block(frames);
  section.ProcessBlock(block.left.data(), block.right.data(), frames);
}

// Exact zeros tell a cleared line from one that has merely faded.
bool DelayLineClear(const EffectSection& section) {
  const auto line = section.GetChorus().DelayLine();
  return std::all_of(line.begin(), line.end(), [](double x) { return x == 0.0; });
}

TEST(EffectSectionTest, LevelMinusOneIsThePurePhaser) {
  const EffectSettings settings = WithLevel(-1.0);
  EffectSection section;
  section.Apply(settings);

  Phaser reference;
  reference.SetLfoRate(10.0 * settings.rate);
  reference.SetFrequency(1, settings.phaserFrequency1);
  reference.SetFrequency(2, settings.phaserFrequency2);
  reference.SetFrequency(3, settings.phaserFrequency3);
  // The same mapping the section applies: 0.7 becomes 0.85.
  reference.SetFeedback(0.5 + 0.5 * settings.phaserFeedback);
  // The depth of 0.8 is also the section's starting value, so no depth glide separates the two.
  reference.SetDepth(settings.depth);
  reference.SetLevel(1.0);

  const int frames = 512;
  bool compared = false;
  for (int b = 0; b < 8; ++b) {
    // Read before processing, because a glide ending inside a block still leaves its early samples
    // at other levels. The glide ends in the fifth block, so the last three are compared.
    const bool settled = !section.Level().moving;
    Block mine(frames, b * frames);
    Block theirs(frames, b * frames);
    section.ProcessBlock(mine.left.data(), mine.right.data(), frames);
    // The reference must run during the glide too, to keep its LFO and filters in step. Exact
    // equality afterwards also requires that the phaser's inner state does not depend on its
    // level.
    reference.ProcessBlock(theirs.left.data(), theirs.right.data(), frames);
    if (settled) {
      EXPECT_EQ(section.Level().current, -1.0);
      EXPECT_EQ(section.GetPhaser().Wet(), 1.0);
      EXPECT_EQ(section.GetPhaser().Dry(), 0.0);
      EXPECT_EQ(mine.left, theirs.left) << "block " << b;
      EXPECT_EQ(mine.right, theirs.right) << "block " << b;
      compared = true;
    }
  }
  EXPECT_TRUE(compared) << "the glide to -1 takes 277 steps, 2216 samples";
}

TEST(EffectSectionTest, ChorusEngagesAtOnceAndGlidesEveryEightSamples) {
  EffectSection section;
  section.Apply(WithLevel(0.5));
  EXPECT_EQ(section.Level().current, 0.0036);
  EXPECT_TRUE(section.Level().moving);

  // Steps fall on every eighth sample of each block, the first one included.
  struct Case {
    int frames;
    int steps;
  };
  const Case cases[] = {{8, 1}, {1, 1}, {16, 2}, {5, 1}, {64, 8}, {9, 2}};
  // Starts at 1 for the step Apply has already taken. The count restarts with each block, so 9
  // frames give 2 steps and 5 give 1; after all six blocks the total is 16, a level of 0.0576.
  int total = 1;
  for (const Case& c : cases) {
    Feed(section, c.frames);
    total += c.steps;
    EXPECT_NEAR(section.Level().current, 0.0036 * total, 1e-12) << c.frames;
    EXPECT_EQ(section.GetChorus().Wet(), section.Level().current) << c.frames;
  }
  // 512 steps are far more than the glide needs, so the exact comparison shows that it lands on
  // the target without overshooting.
  Feed(section, 4096);
  EXPECT_EQ(section.Level().current, 0.5);
  EXPECT_FALSE(section.Level().moving);
  EXPECT_EQ(section.GetChorus().Wet(), 0.5);
  EXPECT_DOUBLE_EQ(section.GetChorus().InputGain(), 1.0 / 1.5);
}

TEST(EffectSectionTest, LevelChanges) {
  struct Case {
    double from;  // settled beforehand
    double to;
    double current;  // right after the change
    bool moving;
    bool restarted;  // both effects started clean (Reset)
  };
  // Three behaviours: leaving 0 begins one step away from it, a change on the same side glides
  // from the present level, and crossing or reaching 0 jumps straight to the target and restarts
  // the effects.
  const Case cases[] = {
      {0.0, 0.5, 0.0036, true, false}, {0.0, -0.5, -0.0036, true, false},
      {0.5, 0.3, 0.5, true, false},    {-0.5, -0.8, -0.5, true, false},
      {-0.5, 0.5, 0.5, false, true},  // across 0: the chorus starts from an empty delay line
      {0.5, -0.5, -0.5, false, true},  {0.5, 0.0, 0.0, false, true},
      {0.5, 0.5, 0.5, false, false},
  };
  for (const Case& c : cases) {
    EffectSection section;
    section.Apply(WithLevel(0.5));
    Feed(section, 4096);  // fills the chorus delay line
    section.Apply(WithLevel(c.from));
    // 1024 steps, enough for any of the starting levels to settle.
    Feed(section, 8192);
    ASSERT_EQ(section.Level().current, c.from);
    if (c.from > 0.0) {
      ASSERT_FALSE(DelayLineClear(section));
    }

    section.Apply(WithLevel(c.to));
    EXPECT_EQ(section.Level().current, c.current) << c.from << " -> " << c.to;
    EXPECT_EQ(section.Level().moving, c.moving) << c.from << " -> " << c.to;
    // When the case starts at or below 0, the earlier move away from 0.5 has already emptied the
    // line. A clear line then says nothing about this change, so it is checked only where it was
    // full or a restart is expected.
    if (c.from > 0.0 || c.restarted) {
      EXPECT_EQ(DelayLineClear(section), c.restarted) << c.from << " -> " << c.to;
    }
  }
}

// A restart clears what runs (the phaser's feedback, the chorus's line) and nothing else, so it
// sounds as preparing both effects again at the rate they run at.
TEST(EffectSectionTest, ResetSoundsAsPreparingAgainAtTheSameRate) {
  // One level for each side of 0, so both the phaser and the chorus are covered.
  for (double level : {-0.7, 0.7}) {
    EffectSection reset, prepared;
    for (EffectSection* section : {&reset, &prepared}) {
      section->Prepare(48000.0);
      section->Apply(WithLevel(level));
      Feed(*section, 6000);
    }
    reset.Reset();
    prepared.Prepare(48000.0);
    // Starts at 6000 to carry on the sine where Feed stopped; both sections get identical input.
    Block a(2048, 6000), b(2048, 6000);
    reset.ProcessBlock(a.left.data(), a.right.data(), 2048);
    prepared.ProcessBlock(b.left.data(), b.right.data(), 2048);
    EXPECT_EQ(a.left, b.left) << level;
    EXPECT_EQ(a.right, b.right) << level;
  }
}

TEST(EffectSectionTest, ChorusDelayGlidesToItsLimit) {
  EffectSettings settings = WithLevel(0.5);
  settings.chorusDelay = 1.0;
  EffectSection section;
  section.Apply(settings);
  // The section's own smoother goes beyond the chorus's 50 ms limit. It travels from 35 to 100,
  // and the chorus holds at 50 once the smoother has passed that point.
  EXPECT_EQ(section.Delay().target, 100.0);
  Feed(section, 512);
  EXPECT_GT(section.GetChorus().DelayMs(), 35.0);
  EXPECT_LT(section.GetChorus().DelayMs(), 50.0);
  Feed(section, 4096);
  EXPECT_EQ(section.Delay().current, 100.0);
  EXPECT_EQ(section.GetChorus().DelayMs(), 50.0);
  EXPECT_DOUBLE_EQ(section.GetChorus().DelayTarget(), 2205.0);
}

TEST(EffectSectionTest, SmoothersOnlyMoveInTheirEffectsBlocks) {
  EffectSettings settings = WithLevel(-0.5);
  settings.chorusDelay = 0.1;
  settings.depth = 0.2;
  EffectSection section;
  section.Apply(settings);
  Feed(section, 64);
  EXPECT_EQ(section.Delay().current, 35.0) << "the phaser has no delay to glide";
  // 64 frames make 8 steps of 0.0018, so depth reaches 0.7856 while delay stays at 35 despite its
  // target of 10.
  EXPECT_NEAR(section.Depth().current, 0.8 - 8 * 0.0018, 1e-12);

  EffectSection idle;
  settings.level = 0.0;
  idle.Apply(settings);
  Block block(64);
  // ProcessBlock works in place, so the input has to be copied first.
  const Block input = block;
  idle.ProcessBlock(block.left.data(), block.right.data(), 64);
  EXPECT_EQ(block.left, input.left) << "level 0 runs no effect";
  EXPECT_EQ(block.right, input.right);
  EXPECT_EQ(idle.Depth().current, 0.8);
}

TEST(EffectSectionTest, ParameterMapping) {
  struct Case {
    double feedback;
    double phaserFeedback;
    double stereo;
    bool stereoOn;
  };
  // Feedback maps to 0.5 + 0.5 * x, so 0.2 gives 0.6, and 1.0 is held at the phaser's maximum.
  // Stereo switches on from 0.5 upwards.
  const Case cases[] = {
      {0.0, 0.5, 0.0, false},                  // feedback 0 still feeds back half
      {1.0, Phaser::kMaxFeedback, 1.0, true},  // a loop gain of 1 would never decay
      {0.7, 0.85, 0.5, true},
      {0.2, 0.6, 0.49, false},
  };
  for (const Case& c : cases) {
    EffectSettings settings = Defaults();
    settings.phaserFeedback = c.feedback;
    settings.stereo = c.stereo;
    settings.rate = 0.4;
    settings.chorusSpread = 0.0;
    EffectSection section;
    // The level is 0 here, so the settings must reach both effects even though neither is running.
    section.Apply(settings);
    EXPECT_DOUBLE_EQ(section.GetPhaser().Feedback(), c.phaserFeedback) << c.feedback;
    EXPECT_EQ(section.Stereo(), c.stereoOn) << c.stereo;
    EXPECT_EQ(section.GetPhaser().Stereo(), c.stereoOn) << c.stereo;
    EXPECT_EQ(section.GetChorus().Stereo(), c.stereoOn) << c.stereo;
    // With no spread, all voices share one rate: 0.05 * 0.4 = 0.02.
    for (int v = 0; v < Chorus::kVoices; ++v)
      EXPECT_DOUBLE_EQ(section.GetChorus().LfoRate(v), 0.05 * 0.4) << "spread 0, voice " << v;
  }
}

}  // namespace

}  // namespace zelk
