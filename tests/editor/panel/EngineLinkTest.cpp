// The editor and the engine inside the plug-in, driven the way a host drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "editor/StartupSweep.h"
#include "graphics/IGraphicsCore.h"
#include "synth/IndicatorLights.h"
#include "synth/ParamTable.h"
#include "synth/SynthPlug.h"
#include "tests/support/MidiList.h"
#include "tests/support/TestHost.h"

using zelk::editor::IndicatorLevels;
using zelk::editor::kLightOutput;
using zelk::editor::StartupSweep;
using zelk::editor::SynthEditor;
using zelk::engine::IndicatorSnapshot;
using zelk::engine::Voice;
using zelk::engine::VoicePool;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::platform::ILockGuard;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

using Message = std::array<int, 3>;  // status, data 1, data 2

const IMouseState kLeft{true, false, false, false, false};

// Drives real SynthPlug instances through their AEffect entry points. The helpers act on whichever
// instance plug points to, so a test that opens a second one switches by assigning plug. Input
// goes in through Send or the Core dispatch calls, Render lets the engine process it, and the
// results are read from widget values, host.midiOut or the engine state.
class EngineLink : public ::testing::Test {
protected:
  static constexpr int kBlock = 512;

  void SetUp() override { plug = Open(); }
  void TearDown() override {
    // Each instance that Open made gets its own close, since a test may open several while plug
    // points at only one.
    for (SynthPlug* p : plugs) p->Effect()->dispatcher(p->Effect(), effClose, 0, 0, nullptr, 0.0f);
  }

  // Brings an instance up in host order: open, sample rate, block size, and only then switched on.
  // It is recorded for TearDown but not made current; the caller assigns it to plug.
  SynthPlug* Open() {
    auto* p = new SynthPlug(host.Callback());
    p->EnsurePreset();
    AEffect* e = p->Effect();
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    e->dispatcher(e, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    plugs.push_back(p);
    return p;
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2) {
    MidiList list;
    list.Add(0, status, data1, data2);
    plug->Effect()->dispatcher(plug->Effect(), effProcessEvents, 0, 0, list.Events(), 0.0f);
  }

  // Renders blocks; the loudest sample of the last one.
  double Render(int blocks = 1) {
    std::vector<double> left(kBlock), right(kBlock);
    double* outputs[2] = {left.data(), right.data()};
    double peak = 0.0;
    for (int b = 0; b < blocks; ++b) {
      plug->Effect()->processDoubleReplacing(plug->Effect(), nullptr, outputs, kBlock);
      // Starting again for each block keeps a loud early block from hiding that the sound has
      // since died away. Only the left channel is measured.
      peak = 0.0;
      for (double v : left) peak = std::max(peak, std::fabs(v));
    }
    return peak;
  }

  // The editor's thread works under the instance lock.
  void Locked(const std::function<void()>& f) {
    ILockGuard guard(plug->InstanceLock());
    f();
  }
  IGraphicsCore& Core() { return *plug->Editor(); }
  std::vector<Message> MidiOut() {
    std::vector<Message> out;
    for (const TestHost::Midi& m : host.midiOut) out.push_back({m.status, m.data1, m.data2});
    return out;
  }
  double WidgetValue(int index) { return Core().WidgetAt(index)->value; }
  // Key 0 is note 36, so note 60 is key 24 and note 64 is key 28.
  double KeyValue(int key) { return WidgetValue(plug->EditorSide().FirstKeyIndex() + key); }
  double VoiceLight(int voice) { return WidgetValue(plug->EditorSide().VoiceLightIndex(voice)); }
  // With the shortest release, voices end within the few dozen blocks the tests render.
  void ShortRelease() { plug->Effect()->setParameter(plug->Effect(), kParamOutputRelease, 0.0f); }

  TestHost host;
  std::vector<SynthPlug*> plugs;
  SynthPlug* plug = nullptr;
};

// The two presses land on key 0 (note 36) and key 12 (note 48) without a mouse release between
// them.
TEST_F(EngineLink, AKeyPressedWhileAnotherIsHeldPlaysItAndReleasesTheOther) {
  Locked([&] { Core().DispatchPress(220, 500, kLeft); });
  Render();
  host.midiOut.clear();
  int velocity = 0;
  Locked([&] {
    Core().DispatchPress(400, 500, kLeft);
    // Velocity is the depth of the click within the key: (500 - 356) / 161 * 127 = 113.6, cut to
    // 113.
    velocity = static_cast<int>((500.0 - 356) / (517 - 356) * 127.0);
  });
  // Pressing a key only queues its notes; the host receives them with the next rendered block.
  EXPECT_TRUE(host.midiOut.empty());
  Render();
  // The new note starts before the old one is released, so the order of the two messages matters
  // here.
  EXPECT_EQ(MidiOut(), (std::vector<Message>{{0x90, 48, velocity}, {0x80, 36, 0}}));
  const VoicePool& voices = plug->Engine().State().voices;
  EXPECT_TRUE(std::any_of(voices.begin(), voices.end(),
                          [](const Voice& v) { return v.IsBusy() && v.note == 48; }));
  EXPECT_FALSE(std::any_of(voices.begin(), voices.end(),
                           [](const Voice& v) { return v.IsBusy() && v.note == 36; }));
}

TEST_F(EngineLink, HostNotesLightTheirKeys) {
  Send(0x90, 60, 100);
  // Notes 35 and 89 lie just outside the keyboard's 36 to 88. They must light nothing, which is
  // why exactly one lit key is expected below.
  Send(0x90, 35, 100);
  Send(0x90, 89, 100);
  Render();
  EXPECT_EQ(KeyValue(24), 1.0);
  int lit = 0;
  for (int k = 0; k < SynthEditor::kKeys; ++k) lit += KeyValue(k) == 1.0;
  EXPECT_EQ(lit, 1);
  Send(0x80, 60, 0);
  Render();
  EXPECT_EQ(KeyValue(24), 0.0);
}

TEST_F(EngineLink, PanicTellsTheHostAndSilences) {
  ShortRelease();
  Send(0x90, 60, 100);
  Send(0x90, 64, 100);
  // Proves that the notes really sound, so that the silence checked later means something.
  EXPECT_GT(Render(20), 1e-3);
  host.midiOut.clear();
  Locked([&] { Core().DispatchPress(950, 10, kLeft); });
  // No block is rendered between the press and this check: unlike key notes, the all-notes-off
  // message (controller 123) goes out at once, and the keys go dark with it.
  EXPECT_EQ(MidiOut(), (std::vector<Message>{{0xB0, 123, 0}}));
  EXPECT_EQ(KeyValue(24), 0.0);
  Render(40);
  for (const Voice& voice : plug->Engine().State().voices) EXPECT_FALSE(voice.IsActive());
  // The output's DC blocker lets the offset the notes left behind fade over a second.
  Render(80);
  EXPECT_LT(Render(), 1e-6);
  Locked([&] { Core().DispatchRelease(950, 10); });
}

// Whatever silences the notes, the editor ends with no key lit: neither those the host's notes
// lit nor the one its own keyboard holds.
TEST_F(EngineLink, EverySilencingLeavesNoKeyLit) {
  // Captured by reference and set anew in the loop, so the endings below act on the instance
  // opened for their own turn.
  AEffect* e = nullptr;
  const struct {
    const char* name;
    std::function<void()> silence;
  } endings[] = {
      {"panic", [&] { Locked([&] { Core().DispatchPress(950, 10, kLeft); }); }},
      {"all notes off",
       [&] {
         // The controller arrives as a host event, and a block is rendered before the keys are
         // checked. The other endings are checked without one.
         Send(0xB0, 123, 0);
         Render();
       }},
      {"program change", [&] { Send(0xC0, 3, 0); }},
      {"suspended", [&] { e->dispatcher(e, effMainsChanged, 0, 0, nullptr, 0.0f); }},
      {"sample rate", [&] { e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 48000.0f); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    // A fresh instance for each ending, because some of them leave the plug-in suspended or at
    // another sample rate.
    plug = Open();
    e = plug->Effect();
    Send(0x90, 60, 100);
    Send(0x90, 64, 100);
    Locked([&] { Core().DispatchPress(220, 500, kLeft); });
    Render();
    // Keys 24 and 28 come from the host's notes 60 and 64, key 0 from the mouse. All three must be
    // lit first, or the check for dark keys would prove nothing.
    ASSERT_EQ(KeyValue(0) + KeyValue(24) + KeyValue(28), 3.0);
    ending.silence();
    for (int k = 0; k < SynthEditor::kKeys; ++k) EXPECT_EQ(KeyValue(k), 0.0) << "key " << k;
  }
}

TEST_F(EngineLink, VoiceLightFollowsItsOutputEnvelope) {
  ShortRelease();
  Send(0x90, 60, 127);
  Render(10);
  EXPECT_GT(VoiceLight(0), 0.0);
  // The output light shows the loudest voice, which is voice 0 as long as it plays alone.
  EXPECT_EQ(WidgetValue(plug->EditorSide().LightIndex(kLightOutput)), VoiceLight(0));
  for (int v = 1; v < IndicatorLevels::kVoices; ++v) EXPECT_EQ(VoiceLight(v), 0.0) << v;
  Send(0x80, 60, 0);
  // 60 blocks are about 0.7 s, enough for the shortened release to finish and free the voice.
  Render(60);
  EXPECT_FALSE(plug->Engine().State().voices[0].IsActive());
  EXPECT_EQ(VoiceLight(0), 0.0);
}

TEST_F(EngineLink, TheStereoSwitchShowsTheCable) {
  const int cable = plug->EditorSide().CableIndex();
  // The cable follows a parameter change from the host directly, with no block rendered in
  // between.
  plug->Effect()->setParameter(plug->Effect(), kParamEffectStereo, 0.0f);
  EXPECT_EQ(WidgetValue(cable), 0.0);
  plug->Effect()->setParameter(plug->Effect(), kParamEffectStereo, 1.0f);
  EXPECT_EQ(WidgetValue(cable), 1.0);
  // A wheel step down sends 0.99; the switch stays on and so does the cable.
  Locked([&] { Core().DispatchWheel(150, 5, kLeft, -1); });
  EXPECT_EQ(plug->Effect()->getParameter(plug->Effect(), kParamEffectStereo), 1.0f);
  EXPECT_EQ(WidgetValue(cable), 1.0);
}

// A beat light's brightness is countdown / period, shown only for the section whose sync is on:
// 2756 / 5512 gives 0.5.
struct BeatCase {
  bool syncFilter, syncOutput;
  int countdown, period;
  double filterBeat, outputBeat;
};

// The LFO runs from -1 to 1 and is mapped to 0 to 1 by (v + 1) / 2, so 0.0 becomes 0.5. Oscillator
// levels, overload and the envelopes of active voices pass through unchanged.
TEST(LightLevels, EngineSnapshotToBrightness) {
  IndicatorSnapshot s;
  s.lfo1[0] = -1.0;
  s.lfo1[1] = 0.0;
  s.lfo1[2] = 1.0;
  s.oscillator1Level = 0.3;
  s.oscillator2Level = 0.6;
  s.lfo2 = 0.5;
  s.tremolo = 0.2;
  s.voiceEnvelope[2] = 0.7;
  s.voiceActive[2] = true;
  s.voiceEnvelope[3] = 0.4;  // finished: its last value is not shown
  s.overload = 0.25;
  IndicatorLevels levels = zelk::synth::LightLevels(s);
  EXPECT_EQ(levels.lfo1Phase0, 0.0);
  EXPECT_EQ(levels.lfo1Phase1, 0.5);
  EXPECT_EQ(levels.lfo1Phase2, 1.0);
  EXPECT_EQ(levels.osc1, 0.3);
  EXPECT_EQ(levels.osc2, 0.6);
  // The tremolo light follows lfo2, (0.5 + 1) / 2 = 0.75. The tremolo amount of 0.2 does not scale
  // it; an amount of zero switches the light off, as checked below.
  EXPECT_EQ(levels.tremolo, 0.75);
  EXPECT_EQ(levels.voices[2], 0.7);
  EXPECT_EQ(levels.voices[3], 0.0);
  EXPECT_EQ(levels.overload, 0.25);
  s.tremolo = 0.0;
  EXPECT_EQ(zelk::synth::LightLevels(s).tremolo, 0.0);

  // The case with period 0 must give darkness rather than a division by zero.
  const BeatCase beats[] = {
      {true, false, 2756, 5512, 0.5, 0.0},  {false, true, 5512, 5512, 0.0, 1.0},
      {true, true, 0, 5512, 0.0, 0.0},      {true, true, 100, 0, 0.0, 0.0},
      {false, false, 2756, 5512, 0.0, 0.0},
  };
  for (const BeatCase& b : beats) {
    s.syncFilter = b.syncFilter;
    s.syncOutput = b.syncOutput;
    s.syncCountdown = b.countdown;
    s.syncPeriod = b.period;
    levels = zelk::synth::LightLevels(s);
    EXPECT_EQ(levels.filterBeat, b.filterBeat) << b.countdown << "/" << b.period;
    EXPECT_EQ(levels.outputBeat, b.outputBeat) << b.countdown << "/" << b.period;
  }
}

// The sweep runs once per process, so this case needs a process of its own (as CTest runs it).
TEST_F(EngineLink, ASecondInstanceShowsNoSweep) {
  if (StartupSweep::SweepDone()) GTEST_SKIP() << "a sweep already ran in this process";
  // One repaint under the instance lock; the sweep moves on through these paints, so kSteps ticks
  // finish it.
  auto tick = [&](SynthPlug* p) {
    ILockGuard guard(p->InstanceLock());
    IBox box;
    if (p->Editor()->GatherDirtyBox(box)) p->Editor()->PaintBox(box);
  };
  for (int step = 0; step < StartupSweep::kSteps; ++step) tick(plug);
  ASSERT_TRUE(StartupSweep::SweepDone());
  SynthPlug* first = plug;
  plug = Open();
  for (int step = 0; step < 5; ++step) tick(plug);
  EXPECT_FALSE(plug->EditorSide().SweepRunning());
  EXPECT_EQ(VoiceLight(0), 0.0);
  Send(0x90, 60, 127);
  Render(10);
  EXPECT_GT(VoiceLight(0), 0.0);
  // Back to the first instance: the note played on the second must not have reached its lights.
  plug = first;
  EXPECT_EQ(VoiceLight(0), 0.0);
}

}  // namespace

}  // namespace zelk
