/*
 * Checks the parts of the panel that show state rather than edit parameters: lights, cable, panic
 * switch, version digits and document links. Most tests push a state into the editor side, which
 * writes it into widget values found by index, and then read those values back. Drawing is checked
 * by painting one widget into SkinTestWindow and looking at the recorded blits; each PaintWidget
 * call starts a new record, so an empty list means that the widget drew nothing. The lights have
 * two sources, the engine's levels and the startup sweep, and the sweep wins while it runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/GlowLight.h"
#include "editor/IDocLink.h"
#include "editor/StartupSweep.h"
#include "editor/VersionDigits.h"
#include "synth/ParamTable.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::IDocLink;
using zelk::editor::IndicatorLevels;
using zelk::editor::IndicatorLight;
using zelk::editor::kLightFilterBeat;
using zelk::editor::kLightLfo1Phase0;
using zelk::editor::kLightLfo1Phase1;
using zelk::editor::kLightLfo1Phase2;
using zelk::editor::kLightOsc1;
using zelk::editor::kLightOsc2;
using zelk::editor::kLightOutput;
using zelk::editor::kLightOutputBeat;
using zelk::editor::kLightOverload;
using zelk::editor::kLightTremolo;
using zelk::editor::StartupSweep;
using zelk::editor::SynthEditor;
using zelk::editor::VersionDigits;
using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::IWidget;

namespace zelk {

namespace {

const IMouseState kLeft{true, false, false, false, false};

class Indicators : public ::testing::Test {
protected:
  double Light(IndicatorLight light) { return plug.Widget(plug.Side().LightIndex(light))->value; }
  double Voice(int v) { return plug.Widget(plug.Side().VoiceLightIndex(v))->value; }

  EditorTestPlug plug;
};

// Each level gets a value of its own, so two lights wired to each other's level would be noticed.
TEST_F(Indicators, FeedIndicatorsPushesEveryLight) {
  IndicatorLevels levels;
  levels.lfo1Phase0 = 0.1;
  levels.lfo1Phase1 = 0.2;
  levels.lfo1Phase2 = 0.3;
  levels.osc1 = 0.4;
  levels.osc2 = 0.5;
  levels.filterBeat = 0.6;
  levels.outputBeat = 0.7;
  levels.tremolo = 0.8;
  levels.voices[0] = 0.25;
  levels.voices[9] = 0.75;
  levels.overload = 0.9;
  plug.Side().FeedIndicators(levels);
  EXPECT_EQ(Light(kLightLfo1Phase0), 0.1);
  EXPECT_EQ(Light(kLightLfo1Phase1), 0.2);
  EXPECT_EQ(Light(kLightLfo1Phase2), 0.3);
  EXPECT_EQ(Light(kLightOsc1), 0.4);
  EXPECT_EQ(Light(kLightOsc2), 0.5);
  EXPECT_EQ(Light(kLightFilterBeat), 0.6);
  EXPECT_EQ(Light(kLightOutputBeat), 0.7);
  EXPECT_EQ(Light(kLightTremolo), 0.8);
  // No level is fed for the output light: it takes the loudest voice, here voice 9 with 0.75 over
  // voice 0 with 0.25.
  EXPECT_EQ(Light(kLightOutput), 0.75);
  EXPECT_EQ(Light(kLightOverload), 0.9);
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) {
    EXPECT_EQ(Voice(v), v == 0 ? 0.25 : v == 9 ? 0.75 : 0.0) << "voice " << v;
  }
  plug.Side().FeedIndicators(IndicatorLevels{});
  EXPECT_EQ(Light(kLightOutput), 0.0);
  EXPECT_EQ(Voice(9), 0.0);
}

TEST_F(Indicators, WhileTheSweepOwnsTheLightsTheSnapshotIsIgnored) {
  IndicatorLevels levels;
  levels.overload = 1.0;
  levels.voices[3] = 1.0;
  plug.Side().FeedIndicators(levels);
  // The first call to SetAllLights hands the lights to the sweep, which keeps them until EndSweep.
  plug.Side().SetAllLights(0.5);
  EXPECT_TRUE(plug.Side().SweepRunning());
  // Relies on the enum values from kLightLfo1Phase0 to kLightTremolo being consecutive and leaving
  // out the output and overload lights.
  for (int light = kLightLfo1Phase0; light <= kLightTremolo; ++light) {
    EXPECT_EQ(Light(static_cast<IndicatorLight>(light)), 0.5) << light;
  }
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) EXPECT_EQ(Voice(v), 0.5);
  // The sweep does not touch the output and overload lights, so they still show the 1.0 fed before
  // it began.
  EXPECT_EQ(Light(kLightOutput), 1.0);
  EXPECT_EQ(Light(kLightOverload), 1.0);
  plug.Side().FeedIndicators(IndicatorLevels{});
  EXPECT_EQ(Voice(3), 0.5);
  plug.Side().EndSweep();
  // Ending the sweep is followed by a new feed, which is what brings the lights back to the
  // engine's levels.
  plug.Side().FeedIndicators(IndicatorLevels{});
  EXPECT_EQ(Voice(3), 0.0);
}

TEST(IndicatorsUnbuilt, WithoutAnEditorTheHooksDoNothing) {
  EditorTestPlug host;
  // BuildEditor is never called on this side, so it has no widgets to write to.
  SynthEditor side(&host, &host);
  side.FeedIndicators(IndicatorLevels{});
  side.SetAllLights(1.0);
  side.ShowStereoCable(true);
  side.ShowKeyState(60, true);
  side.ShowWheel(0.5, true);
  EXPECT_FALSE(side.SweepRunning());
  side.PlayGuiKey(0, 100, true);
  side.PlayGuiKey(1, 100, true);
  // Playing keys reaches the engine even without widgets. There are three notes, not two, because
  // the second key also releases the first.
  EXPECT_EQ(host.engineNotes.size(), 3u);
}

TEST_F(Indicators, GlowLightAddsItsPictureWeightedByItsValue) {
  IWidget* light = plug.Widget(plug.Side().VoiceLightIndex(0));
  light->SetFromPlug(0.375);
  plug.Window().PaintWidget(light);
  ASSERT_EQ(plug.Window().blits.size(), 1u);
  EXPECT_EQ(plug.Window().blits[0].mode, IBlend::BlendAdditive);
  // The value is used directly as the blend weight; 0.375 has an exact float form, so comparing
  // for equality is sound.
  EXPECT_EQ(plug.Window().blits[0].weight, 0.375f);
  EXPECT_EQ(plug.Window().blits[0].dest, (IBox{99, 35, 131, 67}));
  EXPECT_TRUE(light->noPrompt);
  EXPECT_EQ(plug.Window().WidgetIndexAt(110, 50), -1);  // the light is never hit
}

TEST_F(Indicators, CableShowsWhileTheEffectIsStereo) {
  IWidget* cable = plug.Widget(plug.Side().CableIndex());
  EXPECT_TRUE(cable->noPrompt);
  plug.Side().ShowStereoCable(true);
  plug.Window().PaintWidget(cable);
  ASSERT_EQ(plug.Window().blits.size(), 1u);
  EXPECT_EQ(plug.Window().blits[0].mode, IBlend::BlendReplace);
  plug.Side().ShowStereoCable(false);
  // A cable with value 0 is still painted as a widget but must leave no blit.
  plug.Window().PaintWidget(cable);
  EXPECT_TRUE(plug.Window().blits.empty());
}

TEST_F(Indicators, PanicSilencesAndShowsThePressedSwitchWhileHeld) {
  IGraphicsCore& core = plug.Window();
  core.DispatchPress(950, 10, kLeft);
  // The engine is silenced by the press itself; the release only returns the switch picture to its
  // resting state.
  EXPECT_EQ(plug.engineAllNotesOff, 1);
  IWidget* panic = plug.Widget(81);
  EXPECT_EQ(panic->value, 1.0);
  plug.Window().PaintWidget(panic);
  EXPECT_EQ(plug.Window().blits.size(), 1u);
  core.DispatchRelease(950, 10);
  EXPECT_EQ(panic->value, 0.0);
  plug.Window().PaintWidget(panic);
  EXPECT_TRUE(plug.Window().blits.empty());
}

TEST_F(Indicators, VersionReadOut) {
  auto* digits = static_cast<VersionDigits*>(plug.Widget(80));
  int frames[7];
  digits->Glyphs(frames);
  // A digit's frame is the digit plus one, so these frames read 1.02.01, matching the 0x10201 that
  // EditorTestPlug passes to its base.
  EXPECT_EQ(std::vector<int>(frames, frames + 7), (std::vector<int>{2, 12, 1, 3, 12, 1, 2}));
  plug.Window().PaintWidget(digits);
  std::vector<int> lefts;
  for (const SkinTestWindow::BlitCall& blit : plug.Window().blits) lefts.push_back(blit.dest.left);
  // The positions fit an even pitch of 13/3 pixels cut to whole pixels, hence steps of 4, 4 and 5.
  EXPECT_EQ(lefts, (std::vector<int>{933, 937, 941, 946, 950, 954, 959}));
  // Frames count from 1, so frame 12 starts at (12 - 1) * 8 = 88.
  EXPECT_EQ(plug.Window().blits[1].srcY, 88);  // the dot, frame 12 of 8-pixel frames
  plug.Side().BuildEditor(&plug.Window(), false, false);
  // The small view without keyboard has fewer widgets, so the digits move from index 80 to 18 and
  // must be looked up again.
  plug.Window().PaintWidget(plug.Widget(18));
  lefts.clear();
  for (const SkinTestWindow::BlitCall& blit : plug.Window().blits) lefts.push_back(blit.dest.left);
  EXPECT_EQ(lefts, (std::vector<int>{699, 701, 703, 706, 708, 710, 713}));
}

struct SweepStep {
  int step;  // 1-based
  double brightness;
};

// The light rises by 1/24 a step, is full at steps 24 and 25, then falls by 1/12: step 26 gives
// 11/12 and step 37 reaches 0. Brightness itself counts from 0, hence the step - 1 below.
TEST(StartupSweep, BrightnessRisesHoldsFallsAndStaysDark) {
  const SweepStep steps[] = {{1, 1.0 / 24},   {12, 0.5},      {24, 1.0}, {25, 1.0},
                             {26, 11.0 / 12}, {36, 1.0 / 12}, {37, 0.0}, {48, 0.0}};
  for (const SweepStep& s : steps) {
    EXPECT_DOUBLE_EQ(StartupSweep::Brightness(s.step - 1), s.brightness) << "step " << s.step;
  }
}

TEST(DocLink, FallbackOnlyWhenTheAddressFailsOrIsMissing) {
  EditorTestPlug plug;
  SkinTestWindow& window = plug.Window();
  IDocLink both(&plug, IBox{0, 0, 10, 10}, "/a/manual.pdf", "https://example.org/manual", "Manual");
  both.PressAt(1, 1, kLeft);
  EXPECT_EQ(window.documents, (std::vector<std::string>{"/a/manual.pdf"}));
  window.documents.clear();
  // From here on the window refuses to open documents but still records each attempt, which makes
  // the order of the tries visible.
  window.documentsOpen = false;
  both.PressAt(1, 1, kLeft);
  EXPECT_EQ(window.documents,
            (std::vector<std::string>{"/a/manual.pdf", "https://example.org/manual"}));
  window.documents.clear();
  // With no first address, the fallback is the only one tried.
  IDocLink fallbackOnly(&plug, IBox{0, 0, 10, 10}, "", "/b/other.pdf", nullptr);
  fallbackOnly.PressAt(1, 1, kLeft);
  EXPECT_EQ(window.documents, (std::vector<std::string>{"/b/other.pdf"}));
  window.documents.clear();
  IDocLink empty(&plug, IBox{0, 0, 10, 10}, nullptr, nullptr, nullptr);
  empty.PressAt(1, 1, kLeft);
  EXPECT_TRUE(window.documents.empty());
}

}  // namespace

}  // namespace zelk
