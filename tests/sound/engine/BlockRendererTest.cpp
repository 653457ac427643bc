/*
 * Drives the engine through the fixture's synth and checks what happens when within a block.
 * Events go in with a sample offset, Render plays them, and the tests then read the samples, the
 * voices, the smoothed parameters and the lists of what the host and editor were told. Parameters
 * glide in steps of 8 samples, and many expected values are counts of such steps. Order matters:
 * the song position is set before the Render that should see it, and the lists are cleared before
 * the calls whose reports are counted.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/engine/effects/SoftLimiter.h"
#include "tests/sound/engine/EngineFixture.h"

using zelk::engine::SoftLimiter;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

class BlockRendering : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SetParam(kParamVoiceMode, kVoicePoly16);
  }
  // Returns -1 when no sample rises above 1e-6, so silence cannot pass for a sound at offset 0.
  static int FirstAudible(const std::vector<double>& out) {
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
      if (std::fabs(out[i]) > 1e-6) return i;
    return -1;
  }
};

// Events that arrive out of order or outside the block are applied in offset order at the
// block's edge, so a late note-off still ends its note.
TEST_F(BlockRendering, DisorderedAndStrayOffsetsAreNeitherLostNorBackwards) {
  struct Case {
    int onOffset, offOffset;
    bool offFirst;
  };
  // With blocks of 512, offsets 700 and 100000 lie past the end and -20 before the start. In the
  // second case both fit, but the note-off is handed over first and must still act after the
  // note-on.
  const Case cases[] = {{500, 700, true}, {10, 50, true}, {-20, 300, false}, {100, 100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onOffset);
    SetUp();
    const IMidiEvent on{c.onOffset, 0x90, 60, 100};
    const IMidiEvent off{c.offOffset, 0x80, 60, 0};
    synth.HandleMidiEvent(c.offFirst ? off : on);
    synth.HandleMidiEvent(c.offFirst ? on : off);
    Render(kBlock);
    EXPECT_EQ(synth.Engine().Allocator().KeyStamp(60), 0);
    // Either state will do: a short release may already have run out by the end of the block.
    EXPECT_TRUE(VoiceAt(0).IsReleasing() || !VoiceAt(0).IsActive());
    EXPECT_EQ(synth.Engine().QueuedEvents(), 0);
  }
}

TEST_F(BlockRendering, HostBlocksLongerThanTheBlockSizeKeepEventOffsets) {
  synth.HandleMidiEvent(IMidiEvent{1000, 0x90, 69, 100});
  const std::vector<double> out = Render(3 * kBlock);
  // Offset 1000 lies 488 samples into the second stretch of 512; an offset clamped to the block
  // size would sound too early.
  EXPECT_EQ(FirstAudible(out), 1000);
}

TEST_F(BlockRendering, ControllerMidBlockGlidesFromTheNextBlock) {
  On(60);
  Render(kBlock);
  const double before = State().cutoff.current;
  // Precondition: with nothing gliding when the block starts, the controller sets only the target
  // during it, and the current value waits for the next block.
  ASSERT_FALSE(State().AnySmootherMoving());
  Send(0xB0, 74, 64, 200);
  Render(kBlock);
  EXPECT_DOUBLE_EQ(State().cutoff.target, 17990.0 * 64 / 127 + 10.0);
  EXPECT_EQ(State().cutoff.current, before);
  EXPECT_NEAR(synth.Normalized(kParamCutoff), 64.0 / 127, 1e-12);
  Render(kBlock);
  // One block holds 512 / 8 = 64 steps, each lowering the cutoff by 32.382, about 2072 in all.
  EXPECT_NEAR(State().cutoff.current, before - 64 * 32.382, 1e-9);
}

// The smoothers stop part way through a block (a resonance step); a controller later in it
// still glides from the first step after it, as if the steps had gone on all along.
TEST_F(BlockRendering, ControllerAfterTheSmoothersStoppedGlidesFromTheNextStep) {
  On(60);
  Render(kBlock);
  const double before = State().cutoff.current;
  // This tiny change has the smoothers moving as the block begins, which is what sets this case
  // apart from the one above.
  SetParam(kParamResonance, State().resonance.current + 0.001);
  ASSERT_TRUE(State().AnySmootherMoving());
  Send(0xB0, 74, 64, 100);
  Render(kBlock);
  // Steps at 104, 112, ..., 504.
  EXPECT_NEAR(State().cutoff.current, before - 51 * 32.382, 1e-9);
}

// A block whose smoothers stop part way renders the same samples in one call, which leaves out
// the steps after they stopped, as in calls of one step each, which take every step.
TEST_F(BlockRendering, StepsLeftOutWhileNothingMovesChangeNoSample) {
  EngineInstance stepped;
  Open(stepped);
  stepped.SetParam(kParamVoiceMode, kVoicePoly16);
  std::vector<double> whole, pieces;
  for (EngineInstance* p : {&synth, &stepped}) {
    for (int key : {48, 55, 60}) p->HandleMidiEvent(IMidiEvent{0, 0x90, uint8_t(key), 100});
    p->Render(kBlock);
    // At 32.382 a step, a change of 100 is done at the fourth step, early in the block.
    p->SetParam(kParamCutoff, p->Engine().State().cutoff.current - 100.0);
    p->SetParam(kParamResonance, p->Engine().State().resonance.current + 0.01);
  }
  whole = synth.Render(kBlock);
  for (int start = 0; start < kBlock; start += 8) {
    const std::vector<double> piece = stepped.Render(8);
    pieces.insert(pieces.end(), piece.begin(), piece.end());
  }
  // Had anything still been gliding at the end, no step would have been left out and the
  // comparison would prove nothing.
  ASSERT_FALSE(State().AnySmootherMoving());
  EXPECT_EQ(whole, pieces);
}

// The engine takes the transport as running while the song position changes from block to block; a
// position that repeats means a stop, which releases held notes.
TEST_F(BlockRendering, TransportStopReleasesNotes) {
  synth.transport.samplePosition = 0;
  Render(kBlock);
  On(60);
  for (int i = 1; i <= 3; ++i) {
    synth.transport.samplePosition = i * kBlock;
    Render(kBlock);
  }
  ASSERT_TRUE(synth.Engine().Renderer().TransportRunning());
  ASSERT_TRUE(VoiceAt(0).IsBusy());
  Render(kBlock);  // same position: stopped
  EXPECT_FALSE(synth.Engine().Renderer().TransportRunning());
  EXPECT_TRUE(VoiceAt(0).IsReleasing());
}

TEST_F(BlockRendering, TempoSyncRetriggersHeldNotesOnTheGrid) {
  SetParam(kParamSyncBeats, kSyncQuarter);
  SetParam(kParamSyncOutputEnv, 1.0);
  SetParam(kParamOutputAttack, 0.0);
  SetParam(kParamOutputDecay, 0.001);
  SetParam(kParamOutputSustain, 0.0);
  SetParam(kParamHighPass, 2000.0);  // a short tail, so each blip starts from silence
  synth.Restart();                   // settles the smoothers
  // An eighth of a second, 5512.5 samples, cut to a whole number.
  ASSERT_EQ(State().sync.Period(), 5512);
  synth.transport.samplePosition = 0;
  On(69);  // a 4 ms blip, then silence until the next sync point
  std::vector<double> out;
  for (int block = 1; block < 40; ++block) {
    // Starting at 64 keeps song positions apart from sample counts, so a grid counted from the
    // first rendered sample would fail the last check.
    synth.transport.samplePosition = 64 + (block - 1) * kBlock;
    const std::vector<double> b = Render(kBlock);
    out.insert(out.end(), b.begin(), b.end());
  }
  // Song position of out[i] is 64 + i; the grid is shifted by one block.
  std::vector<int> onsets;
  // An onset is a step from silence to sound. The gap of 1000 samples keeps zero crossings inside
  // one blip from counting as new ones.
  for (int i = 1; i < static_cast<int>(out.size()); ++i) {
    if (std::fabs(out[i]) > 1e-6 && std::fabs(out[i - 1]) <= 1e-6 &&
        (onsets.empty() || i - onsets.back() > 1000))
      onsets.push_back(i);
  }
  ASSERT_GE(onsets.size(), 3u);
  for (std::size_t k = 1; k < onsets.size(); ++k) EXPECT_NEAR(onsets[k] - onsets[k - 1], 5512, 3);
  // For example, an onset at out[5960] has song position 6024; less the block of 512 that is 5512,
  // one full period.
  EXPECT_NEAR((onsets[0] + 64 - kBlock) % 5512, 0, 3);
}

TEST_F(BlockRendering, LimiterAndOverloadMeter) {
  SetParam(kParamOutputVolume, 10.0);
  SetParam(kParamDrive, 10.0);
  SetParam(kParamOsc1Level, 1.0);
  SetParam(kParamOsc2Level, 1.0);
  SetParam(kParamOutputAttack, 0.0);
  for (int k = 0; k < 8; ++k) On(40 + 3 * k, 127);
  const std::vector<double> loud = Render(kBlock);
  EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), SoftLimiter::kCeiling);
  EXPECT_EQ(State().overload, 1.0);
  synth.Engine().AllNotesOff(false);
  SetParam(kParamOutputRelease, 0.0);
  Render(20 * kBlock);
  const double start = State().overload;
  Render(kBlock);
  // The meter falls in a straight line by 1 per second, so a block takes off 512 / 44100, about
  // 0.0116.
  EXPECT_NEAR(State().overload, start - kBlock / 44100.0, 1e-12);
}

TEST_F(BlockRendering, EffectLevelZeroCopiesTheLimitedLeftChannel) {
  On(60);
  // With the effect level at zero both channels must match to the last bit; once it is raised they
  // must differ.
  const std::vector<double> left = Render(kBlock);
  EXPECT_EQ(left, synth.lastRight);
  SetParam(kParamEffectLevel, 0.8);
  const std::vector<double> chorus = Render(4 * kBlock);
  EXPECT_NE(chorus, synth.lastRight);
}

TEST_F(BlockRendering, EditorHooksAndIndicatorFeed) {
  synth.keyStates.clear();
  synth.snapshots.clear();
  Send(0x90, 60, 100, 5);
  Send(0x90, 62, 0, 6);  // velocity 0 is a note off
  Send(0xE0, 0, 0x60, 7);
  Send(0xE0, 0, 0x60, 8);  // the same bend again is not queued
  Send(0xB0, 1, 127, 9);
  // Cleared after the sends, so only what the block itself reports is counted.
  synth.wheels.clear();
  Render(kBlock);
  ASSERT_EQ(synth.keyStates.size(), 2u);
  EXPECT_EQ(synth.keyStates[0], std::make_pair(60, true));
  EXPECT_EQ(synth.keyStates[1], std::make_pair(62, false));
  ASSERT_EQ(synth.wheels.size(), 2u);
  // The high byte 0x60 gives 96 * 128 = 12288, and (12288 - 8192) / 8192 = 0.5. The flag is true
  // for the pitch wheel and false for the modulation wheel.
  EXPECT_DOUBLE_EQ(synth.wheels[0].first, 0.5);
  EXPECT_TRUE(synth.wheels[0].second);
  EXPECT_EQ(synth.wheels[1], std::make_pair(1.0, false));
  EXPECT_DOUBLE_EQ(State().pitchBend.current, 0.5);
  EXPECT_EQ(State().modWheel.current, 1.0);
  // trunc(44100 / 512 / 18) = 4 blocks between snapshots.
  Render(7 * kBlock);
  // One block above and seven here make 8, hence two snapshots at one per 4 blocks.
  ASSERT_EQ(synth.snapshots.size(), 2u);
  EXPECT_TRUE(synth.snapshots[1].voiceActive[0]);
  EXPECT_GT(synth.snapshots[1].voiceEnvelope[0], 0.0);
}

TEST_F(BlockRendering, MappedControllersSetTheirParameters) {
  struct Case {
    uint8_t controller, value;
    int param;
    double normalized;
  };
  // Two controllers share the effect level: 93 covers the upper half from the middle up, 95 the
  // lower half downwards. The order counts, as 93 at 0 must bring the level back from 0.0 to 0.5.
  const Case cases[] = {
      {3, 127, kParamClutter, 1.0},      {14, 0, kParamDrive, 0.0},
      {93, 127, kParamEffectLevel, 1.0}, {95, 127, kParamEffectLevel, 0.0},
      {93, 0, kParamEffectLevel, 0.5},   {115, 127, kParamSyncOutputEnv, 1.0},
  };
  for (const Case& c : cases) {
    Send(0xB0, c.controller, c.value);
    EXPECT_NEAR(synth.Normalized(c.param), c.normalized, 1e-9) << int(c.controller);
  }
  EXPECT_EQ(State().sync.SyncOutput(), true);
}

TEST_F(BlockRendering, GuiKeysPlayAtOnceAndReachTheHostAfterTheBlock) {
  synth.midiOut.clear();
  synth.Engine().PlayGuiKey(60, 90);
  EXPECT_TRUE(VoiceAt(0).IsBusy());
  // The voice starts inside the call, but the message for the host waits for a Render.
  EXPECT_TRUE(synth.midiOut.empty());
  Render(64);
  synth.Engine().PlayGuiKey(60, 0);
  EXPECT_TRUE(VoiceAt(0).IsReleasing());
  Render(kBlock);
  ASSERT_EQ(synth.midiOut.size(), 2u);
  EXPECT_EQ(synth.midiOut[0].status, 0x90);
  EXPECT_EQ(synth.midiOut[1].status, 0x80);
  synth.Engine().GuiPitchBend(1.0);
  // Unlike the keys, the bend reaches the host with no Render in between.
  ASSERT_EQ(synth.midiOut.size(), 3u);
  EXPECT_EQ(synth.midiOut[2].status, 0xE0);
  EXPECT_EQ(State().pitchBend.target, 1.0);
  synth.Engine().AllNotesOff(true);
  EXPECT_EQ(synth.midiOut.back().status, 0xB0);
  // Controller 123 is MIDI's All Notes Off.
  EXPECT_EQ(synth.midiOut.back().data1, 123);
}

}  // namespace

}  // namespace zelk
