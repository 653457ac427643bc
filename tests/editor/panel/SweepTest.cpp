// The start-up sweep runs once per process, so each case needs a process of its own (as CTest
// runs them).
#include <gtest/gtest.h>

#include "editor/StartupSweep.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::IndicatorLevels;
using zelk::editor::StartupSweep;
using zelk::graphics::IBox;
using zelk::graphics::IWidget;

namespace zelk {

namespace {

// The sweep is third from the end of the widget list: index 141 of 144 with the keyboard shown,
// and 79 of 82 without it, which the rebuild case looks up.
constexpr int kSweepWidget = 141;

double VoiceLight(EditorTestPlug& plug) {
  return plug.Widget(plug.Side().VoiceLightIndex(0))->value;
}

// Sets a level for voice 0 alone, the one VoiceLight reads back, so a light that differs from the
// fed level is still held by the sweep.
void FeedVoice(EditorTestPlug& plug, double level) {
  IndicatorLevels levels;
  levels.voices[0] = level;
  plug.Side().FeedIndicators(levels);
}

TEST(StartupSweep, FirstEditorOfTheProcessSweepsOnceASecondInstanceDoesNot) {
  if (StartupSweep::SweepDone()) GTEST_SKIP() << "a sweep already ran in this process";
  EditorTestPlug first;
  IWidget* sweep = first.Widget(kSweepWidget);
  for (int step = 1; step <= StartupSweep::kSteps; ++step) {
    ASSERT_TRUE(sweep->NeedsPaint()) << "step " << step;
    ASSERT_TRUE(first.Window().Tick());
    // Steps count from 1 and Brightness from 0, so the first tick must show Brightness(0).
    EXPECT_DOUBLE_EQ(VoiceLight(first), StartupSweep::Brightness(step - 1)) << "step " << step;
    // The last tick ends the sweep and frees the lights, so levels are fed only after earlier
    // ticks, where they must leave the light unchanged.
    if (step < StartupSweep::kSteps) {
      FeedVoice(first, 0.9);
      EXPECT_TRUE(first.Side().SweepRunning());
      EXPECT_DOUBLE_EQ(VoiceLight(first), StartupSweep::Brightness(step - 1));
    }
  }
  EXPECT_TRUE(StartupSweep::SweepDone());
  EXPECT_FALSE(first.Side().SweepRunning());
  EXPECT_TRUE(sweep->hidden);
  EXPECT_FALSE(sweep->NeedsPaint());
  // Every widget painted before the sweep in that pass is marked to be painted again, and
  // painting follows the widgets' own dirty state from now on.
  EXPECT_FALSE(first.Window().StrictPaint());
  for (int i = 0; i < kSweepWidget; ++i)
    EXPECT_TRUE(first.Widget(i)->NeedsPaint()) << "widget " << i;
  FeedVoice(first, 0.9);
  EXPECT_EQ(VoiceLight(first), 0.9);

  EditorTestPlug second;
  EXPECT_FALSE(second.Widget(kSweepWidget)->NeedsPaint());
  while (second.Window().Tick()) {
  }
  EXPECT_FALSE(second.Side().SweepRunning());
  EXPECT_EQ(VoiceLight(second), 0.0);
  FeedVoice(second, 0.4);
  EXPECT_EQ(VoiceLight(second), 0.4);
}

TEST(StartupSweep, AnEditorWhoseSweepAnotherFinishedGetsItsLightsBack) {
  if (StartupSweep::SweepDone()) GTEST_SKIP() << "a sweep already ran in this process";
  EditorTestPlug first;
  EditorTestPlug second;
  // Five ticks leave the second editor partway through its own sweep when the first one finishes.
  for (int tick = 0; tick < 5; ++tick) second.Window().Tick();
  ASSERT_TRUE(second.Side().SweepRunning());
  while (!StartupSweep::SweepDone()) first.Window().Tick();
  // The done flag is shared by the process, but the second editor learns of it only by painting,
  // so its sweep must stay dirty for one more tick.
  EXPECT_TRUE(second.Widget(kSweepWidget)->NeedsPaint());
  second.Window().Tick();
  EXPECT_FALSE(second.Side().SweepRunning());
  EXPECT_TRUE(second.Widget(kSweepWidget)->hidden);
  FeedVoice(second, 0.6);
  EXPECT_EQ(VoiceLight(second), 0.6);
}

TEST(StartupSweep, ARebuildDuringTheSweepStartsItAgain) {
  if (StartupSweep::SweepDone()) GTEST_SKIP() << "a sweep already ran in this process";
  EditorTestPlug plug;
  for (int tick = 0; tick < 10; ++tick) plug.Window().Tick();
  plug.Side().BuildEditor(&plug.Window(), true, false);
  auto* sweep = static_cast<StartupSweep*>(plug.Widget(79));
  EXPECT_EQ(sweep->stepsLeft, StartupSweep::kSteps);
  EXPECT_EQ(sweep->box, (IBox{291, 50, 758, 318}));
  plug.Window().Tick();
  // One tick after the rebuild the light shows the first step's 1/24, not the eleventh step's
  // brightness.
  EXPECT_DOUBLE_EQ(plug.Widget(plug.Side().VoiceLightIndex(0))->value, 1.0 / 24);
}

}  // namespace

}  // namespace zelk
