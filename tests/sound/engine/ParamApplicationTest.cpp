/*
 * Applies parameters to a running engine and checks the state derived from them: voices,
 * smoothers, the cutoff formula, glide lengths, sync periods and drive amounts. The tests act
 * through SetParam, MIDI events and Render, then read the result from State() or the rendered
 * samples. A smoothed parameter gets its target at once but reaches it only as samples are
 * rendered, so the amount rendered before a check matters.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "tests/sound/engine/EngineFixture.h"

using zelk::engine::EngineState;
using zelk::engine::FilterCutoff;
using zelk::engine::Voice;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

class ParamApplication : public EngineFixture {};

TEST_F(ParamApplication, SameVoiceModeTouchesNoVoice) {
  SetParam(kParamVoiceMode, kVoicePoly8);
  On(60);
  On(64);
  On(67);
  struct Seen {
    int note, age;
    bool active;
    double level;
  };
  // Copies the fields out by value, so the first snapshot keeps the old state for comparison after
  // the second SetParam.
  auto look = [&] {
    std::vector<Seen> seen;
    for (const Voice& v : State().voices)
      seen.push_back({v.note, v.age, v.IsActive(), v.outputEnvelope.Output()});
    return seen;
  };
  const std::vector<Seen> before = look();
  const int starts = synth.Engine().Allocator().StartCounter();
  SetParam(kParamVoiceMode, kVoicePoly8);
  const std::vector<Seen> after = look();
  for (int i = 0; i < EngineState::kVoices; ++i) {
    EXPECT_EQ(after[i].note, before[i].note);
    EXPECT_EQ(after[i].age, before[i].age);
    EXPECT_EQ(after[i].active, before[i].active);
    EXPECT_EQ(after[i].level, before[i].level);
  }
  // The counter would give away a voice that was restarted into the same note and age.
  EXPECT_EQ(synth.Engine().Allocator().StartCounter(), starts);
}

// The voices read the cutoff formula the engine keeps; whatever moves the smoothed cutoff, its
// modulation amount or its source must leave it as the values now give it.
TEST_F(ParamApplication, TheCutoffFormulaFollowsEveryMoveOfItsInputs) {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // The steps run in order on one engine, each from the state the last one left: "cutoff gliding"
  // needs the target set just before it, and "restart" comes with the cutoff's move to 3000 still
  // pending.
  const Step steps[] = {
      {"cutoff set", [&] { SetParam(kParamCutoff, 500.0); }},
      {"cutoff gliding", [&] { Render(100); }},
      {"cutoff landed", [&] { Render(10 * kBlock); }},
      {"controller 74",
       [&] {
         Send(0xB0, 74, 90, 10);
         Render(kBlock);
         Render(kBlock);
       }},
      {"amount gliding",
       [&] {
         SetParam(kParamCutoffModAmount, 0.8);
         Render(64);
       }},
      {"source", [&] { SetParam(kParamCutoffModSource, 0.3); }},
      {"restart",
       [&] {
         SetParam(kParamCutoff, 3000.0);
         synth.Restart();
       }},
  };
  for (const Step& step : steps) {
    step.run();
    // Rebuilt from the current smoothed values and compared exactly, so a kept formula that lags
    // one glide step behind fails.
    FilterCutoff expected;
    expected.Prepare(State().cutoff.current, State().cutoffModAmount.current, State().cutoffSource);
    const FilterCutoff& kept = State().filterCutoff;
    EXPECT_EQ(kept.IdleLfoPart(), expected.IdleLfoPart()) << step.name;
    for (double envelope : {0.0, 0.3, 1.0}) {
      EXPECT_EQ(kept.Exponent(envelope, kept.LfoPart(0.2)),
                expected.Exponent(envelope, expected.LfoPart(0.2)))
          << step.name << ", envelope " << envelope;
    }
  }
}

TEST_F(ParamApplication, FineTune2GlidesToHalfASemitoneIn278Steps) {
  SetParam(kParamSemitone2, 0.0);
  On(69);
  SetParam(kParamFineTune2, 50.0);
  EXPECT_EQ(State().fineTune2.target, 0.5);
  // The smoother moves 0.0018 every 8 samples: 277 steps reach 0.4986, and the 278th would pass
  // 0.5, so it lands on it.
  Render(277 * 8);
  EXPECT_LT(State().fineTune2.current, 0.5);
  Render(8);
  EXPECT_EQ(State().fineTune2.current, 0.5);
  EXPECT_FALSE(State().fineTune2.moving);
  // Every step re-pitched the voice: oscillator 2 now sits half a semitone up.
  EXPECT_DOUBLE_EQ(VoiceAt(0).oscillator2.BaseIncrement(),
                   440.0 * std::pow(2.0, (69.5 - 81.0) / 12.0) / 44100.0);
}

TEST_F(ParamApplication, PortamentoLengthAndRunningGlide) {
  SetParam(kParamPortamento, 0.5);
  // Lengths are in samples: 66150 is 1.5 s at 44.1 kHz, half of the 132300 used below for the full
  // setting.
  EXPECT_EQ(State().glide, 66150);
  SetParam(kParamVoiceMode, kVoiceMono);
  SetParam(kParamPortamento, 1.0);
  On(60);
  On(72);
  const int running = VoiceAt(0).glideCountdown;
  ASSERT_GT(running, 0);
  SetParam(kParamPortamento, 0.5);
  // A glide under way keeps its remaining share: the countdown is scaled by 66150 / 132300 and
  // truncated, so 1001 left would become 500.
  EXPECT_EQ(VoiceAt(0).glideCountdown,
            static_cast<int>(static_cast<double>(running) / 132300 * 66150));
}

TEST_F(ParamApplication, ClutterLeavesTheOutputBitIdentical) {
  EngineInstance other;
  Open(other);
  for (EngineInstance* p : {&synth, &other}) {
    p->SetParam(kParamVoiceMode, kVoicePoly16);
    p->SetParam(kParamDrive, 7.0);
    p->HandleMidiEvent(IMidiEvent{0, 0x90, 60, 100});
    p->HandleMidiEvent(IMidiEvent{100, 0x90, 67, 90});
  }
  for (int block = 0; block < 8; ++block) {
    other.SetParam(kParamClutter, block % 7);
    other.HandleMidiEvent(IMidiEvent{0, 0xB0, 3, uint8_t(block * 16)});
    const std::vector<double> a = synth.Render(kBlock);
    const std::vector<double> b = other.Render(kBlock);
    ASSERT_EQ(a, b) << block;
  }
  // Without this check the equality above would also hold if the clutter value had never moved.
  EXPECT_NE(other.Value(kParamClutter), synth.Value(kParamClutter));
}

TEST_F(ParamApplication, TempoSyncPeriod) {
  struct Case {
    int beats;
    bool filter, output;
    int period;
  };
  // One beat is 22050 samples here, so a quarter of it is 5512.5, cut to 5512. The period is 0
  // when sync is off or neither envelope follows it.
  const Case cases[] = {
      {kSyncQuarter, false, false, 0},   {kSyncQuarter, false, true, 5512},
      {kSyncQuarter, true, false, 5512}, {kSync2, true, true, 44100},
      {kSyncThird, true, false, 7350},   {kSyncOff, true, true, 0},
  };
  for (const Case& c : cases) {
    SetParam(kParamSyncBeats, c.beats);
    SetParam(kParamSyncFilterEnv, c.filter);
    SetParam(kParamSyncOutputEnv, c.output);
    EXPECT_EQ(State().sync.Period(), c.period) << c.beats << c.filter << c.output;
  }
}

TEST_F(ParamApplication, DriveDerivedQuantities) {
  SetParam(kParamDrive, 10.0);
  EXPECT_DOUBLE_EQ(State().driveGain, 2.0);
  EXPECT_DOUBLE_EQ(State().distortionAmount, 1.0);
  EXPECT_DOUBLE_EQ(State().unisonSpread, 0.2);
  EXPECT_DOUBLE_EQ(State().driftRate, 2.0);
  EXPECT_DOUBLE_EQ(State().driftDepths.level, 0.03);
  EXPECT_DOUBLE_EQ(State().driftDepths.bend, 0.075);
  EXPECT_DOUBLE_EQ(State().driftDepths.pitch, 0.002);
  SetParam(kParamDrive, 0.0);
  EXPECT_DOUBLE_EQ(State().driveGain, 1.0);
  EXPECT_DOUBLE_EQ(State().unisonSpread, 0.15);
  EXPECT_DOUBLE_EQ(State().driftDepths.width, 0.006);
}

TEST_F(ParamApplication, EffectStereoReachesTheEditorHook) {
  // Drops anything recorded earlier, so the list must hold exactly these two calls in order.
  synth.stereoCable.clear();
  SetParam(kParamEffectStereo, 0.0);
  SetParam(kParamEffectStereo, 1.0);
  EXPECT_EQ(synth.stereoCable, (std::vector<bool>{false, true}));
}

}  // namespace

}  // namespace zelk
