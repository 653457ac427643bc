/*
 * Renders short hand-made MIDI sequences through BlockLoop into memory, with a probe plug-in that
 * records what the host delivers to it. RenderThrough builds the tempo map first, then the
 * schedule from it, then the loop over both, and the tests compare the sink's samples and the
 * returned statistics with frame numbers worked out by hand. A sequence without tempo events plays
 * at the 120 BPM passed to TempoMap, so 96 ticks at 96 per quarter last half a second, or 24000
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/tools/render/ProbeHost.h"
#include "tools/render/host/BlockLoop.h"
#include "tools/render/host/EventSchedule.h"
#include "tools/render/host/TempoMap.h"

using zelk::render::AudioSink;
using zelk::render::BlockLoop;
using zelk::render::EventSchedule;
using zelk::render::MidiSequence;
using zelk::render::RenderStats;
using zelk::render::TempoMap;

namespace zelk {

namespace {

class MemorySink : public AudioSink {
public:
  void Write(const float* interleaved, int64_t frames) override {
    // The sink assumes two channels, so a block of 100 frames appends 200 floats and Left reads
    // the even positions.
    samples.insert(samples.end(), interleaved, interleaved + frames * 2);
  }
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
  float Left(int64_t frame) const { return samples[static_cast<std::size_t>(frame) * 2]; }
  std::vector<float> samples;
};

// Builds three-byte messages only, which is enough for note on and note off; the trailing 3 is the
// event's size.
MidiSequence::Event Midi(int64_t tick, uint8_t status, uint8_t note, uint8_t velocity) {
  return {tick, {status, note, velocity}, 3};
}

// This has to equal the rate the probe is opened with, because the expected frame numbers are
// counted in it.
constexpr double kRate = 48000;

RenderStats RenderThrough(ProbeHost& probe, const MidiSequence& sequence, MemorySink& sink,
                          double tail = 10, bool doublePrecision = false) {
  const TempoMap tempo(sequence, 120);
  const EventSchedule schedule(sequence, tempo, kRate, 3600);
  BlockLoop loop(probe.plugin, probe.host, tempo);
  loop.SetTail(tail);
  loop.SetDoublePrecision(doublePrecision);
  return loop.Render(schedule, sink);
}

TEST(BlockLoop, HostAnswersTheProbe) {
  ProbeHost probe;
  const ProbeObservations& seen = probe.Seen();
  EXPECT_EQ(seen.hostVersion, 2400);
  EXPECT_STREQ(seen.productName, "zelk-render");
  EXPECT_EQ(seen.vendorVersion, 10201);
  EXPECT_FLOAT_EQ(seen.sampleRate, 48000);
  EXPECT_EQ(seen.blockSize, 100);
}

// 96 ticks a quarter; 120 BPM, then 60 BPM from tick 192 (1 s). Event frames:
// tick 37 -> 0.1927083 s -> 9250, tick 150 -> 0.78125 s -> 37500, tick 192 -> 48000,
// tick 250 -> 1 s + 58/96 s -> 77000.
TEST(BlockLoop, EventsReachTheirFramesWithTheTransport) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.tempos = {{0, 500000}, {192, 1000000}};
  sequence.events = {Midi(37, 0x90, 60, 127), Midi(150, 0x80, 60, 0), Midi(192, 0x90, 62, 127),
                     Midi(250, 0x80, 62, 0)};
  sequence.endTick = 250;
  const int64_t frames[] = {9250, 37500, 48000, 77000};

  ProbeHost probe;
  MemorySink sink;
  RenderThrough(probe, sequence, sink);
  const ProbeObservations& seen = probe.Seen();
  ASSERT_EQ(seen.events, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ProbeObservations::Delivery& d = seen.delivered[i];
    // The offset is relative to its block, so the sum gives the absolute frame: 9250 is offset 50
    // in the block that starts at 9200. Offsets must stay within 0 to 99, as blocks hold 100
    // frames.
    EXPECT_EQ(d.blockStart + d.deltaFrames, frames[i]);
    EXPECT_GE(d.deltaFrames, 0);
    EXPECT_LT(d.deltaFrames, 100);
    EXPECT_EQ(d.bytes[0], sequence.events[i].bytes[0]);
  }
  // The plug-in's output follows the notes to the sample.
  EXPECT_EQ(sink.Left(9249), 0.0f);
  EXPECT_FLOAT_EQ(sink.Left(9250), 0.5f);
  EXPECT_FLOAT_EQ(sink.Left(37499), 0.5f);
  EXPECT_EQ(sink.Left(37500), 0.0f);
  EXPECT_FLOAT_EQ(sink.Left(48000), 0.5f);
  // Every echoed event was recorded.
  EXPECT_EQ(probe.host.ReceivedMidi().size(), 4u);

  // The loop below reads the record of block 700, so fewer blocks must stop the test here.
  ASSERT_GT(seen.blocks, 700);
  // Block 480 starts at frame 48000, exactly where the tempo changes, so 479 and 481 check both
  // sides of the change.
  for (int block : {0, 1, 479, 480, 481, 700}) {
    SCOPED_TRACE(block);
    const ProbeObservations::Transport& t = seen.transport[block];
    const double seconds = block * 100 / kRate;
    EXPECT_EQ(t.samplePos, block * 100.0);
    EXPECT_DOUBLE_EQ(t.tempo, seconds < 1.0 ? 120 : 60);
    // The first second at 120 BPM covers two quarters, and after it one quarter passes each
    // second. Block 700 starts at 1.458333 s and so at quarter 2.458333.
    EXPECT_NEAR(t.ppqPos, seconds < 1.0 ? seconds * 2 : 2 + (seconds - 1), 1e-9);
    // The small offset keeps a position that rounding left just under a bar line from falling into
    // the bar before. The blocks sampled here all lie in the first bar, so the expected value is
    // 0.
    EXPECT_NEAR(t.barStartPos, std::floor(t.ppqPos / 4 + 1e-9) * 4, 1e-9);
    EXPECT_EQ(t.numerator, 4);
    EXPECT_EQ(t.denominator, 4);
    EXPECT_TRUE(t.flags & kVstTransportPlaying);
    EXPECT_TRUE(t.flags & kVstTempoValid);
    EXPECT_TRUE(t.flags & kVstPpqPosValid);
    // The transport counts as changed only in the first block, and the tempo change at block 480
    // does not raise the flag.
    EXPECT_EQ((t.flags & kVstTransportChanged) != 0, block == 0);
  }
  EXPECT_EQ(seen.mainsOn, 1);
  EXPECT_EQ(seen.mainsOff, 1);
  EXPECT_LE(seen.largestBlock, 100);
}

TEST(BlockLoop, EndsHalfASecondAfterTheOutputFallsSilent) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.events = {Midi(0, 0x90, 60, 127), Midi(96, 0x80, 60, 0)};  // off at 24000
  sequence.endTick = 96;
  ProbeHost probe;
  MemorySink sink;
  const RenderStats stats = RenderThrough(probe, sequence, sink);
  // The note ends at frame 24000 and half a second of silence follows, far inside the default tail
  // limit of 10 seconds.
  EXPECT_EQ(stats.frames, 24000 + 24000);
  EXPECT_EQ(sink.Frames(), stats.frames);
  EXPECT_EQ(stats.channels, 2);
  // Half of the render at 0.5 on both channels.
  EXPECT_DOUBLE_EQ(stats.peak, 0.5);
  // Half of the squares are 0.25 and the rest are 0, so the mean is 0.125 and its root about
  // 0.3536.
  EXPECT_NEAR(stats.rms, 0.5 * std::sqrt(0.5), 1e-6);
  EXPECT_FALSE(stats.interrupted);
}

TEST(BlockLoop, TailLimitEndsANoteThatNeverStops) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.events = {Midi(0, 0x90, 60, 127)};
  sequence.endTick = 96;  // the end of track comes half a second later
  ProbeHost probe;
  MemorySink sink;
  // A tail of 1.5 s adds 72000 frames after the end of track at 24000. With a tail of 0 the render
  // stops at the end of track, even though the note still sounds.
  EXPECT_EQ(RenderThrough(probe, sequence, sink, 1.5).frames, 24000 + 72000);
  ProbeHost again;
  MemorySink none;
  EXPECT_EQ(RenderThrough(again, sequence, none, 0).frames, 24000);
}

TEST(BlockLoop, DoublePrecisionRendersTheSame) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.events = {Midi(5, 0x90, 60, 100), Midi(77, 0x90, 64, 50), Midi(100, 0x80, 60, 0),
                     Midi(120, 0x80, 64, 0)};
  sequence.endTick = 120;
  ProbeHost single;
  MemorySink singleSink;
  RenderThrough(single, sequence, singleSink);
  EXPECT_EQ(single.Seen().doubleBlocks, 0);
  ProbeHost twice;
  MemorySink doubleSink;
  RenderThrough(twice, sequence, doubleSink, 10, true);
  EXPECT_GT(twice.Seen().doubleBlocks, 0);
  // The samples are compared exactly and without a tolerance, so both precisions must arrive at
  // identical floats.
  EXPECT_EQ(singleSink.samples, doubleSink.samples);
}

TEST(BlockLoop, ProgressCanStopTheRender) {
  MidiSequence sequence;
  sequence.ticksPerQuarter = 96;
  sequence.events = {Midi(0, 0x90, 60, 127), Midi(960, 0x80, 60, 0)};
  sequence.endTick = 960;
  ProbeHost probe;
  const TempoMap tempo(sequence, 120);
  const EventSchedule schedule(sequence, tempo, kRate, 3600);
  BlockLoop loop(probe.plugin, probe.host, tempo);
  int64_t music = 0;
  // Returning false asks the loop to stop. Blocks of 100 frames first make the condition false at
  // 1000, which is the length expected below.
  loop.SetProgress([&](int64_t frames, int64_t musicFrames) {
    music = musicFrames;
    return frames < 1000;
  });
  MemorySink sink;
  const RenderStats stats = loop.Render(schedule, sink);
  EXPECT_TRUE(stats.interrupted);
  EXPECT_EQ(stats.frames, 1000);
  // The second argument is the length of the music and not of the part rendered: 960 ticks are ten
  // quarters, or 5 s at 48000.
  EXPECT_EQ(music, 240000);
  // An interrupted render must still switch the plug-in off.
  EXPECT_FALSE(probe.plugin.Running());
}

}  // namespace

}  // namespace zelk
