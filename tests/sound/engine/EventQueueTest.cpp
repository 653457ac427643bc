#include "synth/engine/core/EventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/sound/engine/EngineFixture.h"

using zelk::engine::EventQueue;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

std::vector<IMidiEvent> Contents(EventQueue& queue) {
  std::vector<IMidiEvent> events;
  for (int i = 0; i < queue.Count(); ++i) events.push_back(queue[i]);
  return events;
}

bool Same(const IMidiEvent& a, const IMidiEvent& b) {
  return a.offset == b.offset && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2;
}

TEST(EventQueue, OrdersStablyAndClamps) {
  EventQueue queue;
  queue.Push({30, 0x90, 1, 1});
  queue.Push({-5, 0x90, 2, 1});
  queue.Push({30, 0x80, 1, 0});
  queue.Push({900, 0x80, 2, 0});
  queue.Push({0, 0xB0, 3, 0});
  queue.Prepare(512);
  const int expected[][2] = {{0, 2}, {0, 3}, {30, 1}, {30, 1}, {511, 2}};
  ASSERT_EQ(queue.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(queue[i].offset, expected[i][0]) << i;
    EXPECT_EQ(queue[i].data1, expected[i][1]) << i;
  }
  EXPECT_EQ(queue[2].status, 0x90);  // the note on arrived before its note off

  // A full queue sent backwards, three events per offset: ascending offsets, arrival order kept.
  queue.Clear();
  for (int i = 0; i < EventQueue::kCapacity; ++i) {
    queue.Push({2000 - i / 3, 0xB0, uint8_t(i % 3), uint8_t(i % 128)});
  }
  queue.Prepare(2048);
  ASSERT_EQ(queue.Count(), EventQueue::kCapacity);
  for (int i = 1; i < queue.Count(); ++i) {
    ASSERT_LE(queue[i - 1].offset, queue[i].offset) << i;
    if (queue[i - 1].offset == queue[i].offset) {
      ASSERT_LT(queue[i - 1].data1, queue[i].data1) << i;
    }
  }
}

// A full queue makes room for one more event. The queue holds the events of a case, then is
// filled up with note-offs of key 1, which a full queue keeps while it has anything else to
// drop; then the incoming event arrives.
TEST(EventQueue, FullQueueDropsWhatMattersLeast) {
  struct Case {
    const char* what;
    std::vector<IMidiEvent> queued;
    IMidiEvent incoming;
    int dropped;  // index into queued, or -1 for the incoming event
    bool audible;
  };
  const IMidiEvent noteOff{50, 0x80, 70, 0};
  const Case cases[] = {
      {"a replaced controller value first",
       {{5, 0xB0, 74, 10}, {6, 0x90, 60, 100}, {7, 0xB0, 71, 1}, {8, 0xB0, 74, 20}},
       noteOff,
       0,
       false},
      {"replaced means applied before, not queued before",
       {{300, 0xB0, 74, 10}, {100, 0xB0, 74, 20}, {6, 0xB0, 71, 1}},
       noteOff,
       1,
       false},
      {"the incoming value replaces a queued one",
       {{6, 0xB0, 71, 1}, {5, 0xB0, 74, 10}},
       {9, 0xB0, 74, 11},
       1,
       false},
      {"an incoming value applied earlier is itself replaced",
       {{6, 0xB0, 71, 1}, {9, 0xB0, 74, 10}},
       {5, 0xB0, 74, 11},
       -1,
       false},
      {"pitch bend and channel pressure are controllers of their own",
       {{5, 0xB0, 71, 1}, {6, 0xD0, 9, 0}, {7, 0xE0, 0, 64}, {8, 0xE0, 0, 65}},
       noteOff,
       2,
       false},
      {"channel pressure replaced",
       {{5, 0xB0, 71, 1}, {6, 0xD0, 9, 0}, {7, 0xD0, 10, 0}},
       noteOff,
       1,
       false},
      {"other channels, other controllers",
       {{5, 0xB0, 74, 1}, {6, 0xB1, 74, 2}, {7, 0xB0, 71, 3}, {8, 0xB0, 71, 4}},
       noteOff,
       2,
       false},
      {"a pedal press is replaced by the release after it",
       {{5, 0xB0, 71, 1}, {6, 0xB0, 64, 127}, {7, 0xB0, 64, 0}},
       noteOff,
       1,
       false},
      {"then the first controller",
       {{5, 0x90, 60, 100}, {6, 0xB0, 71, 1}, {7, 0xB0, 74, 1}},
       noteOff,
       1,
       true},
      {"a pedal release is never dropped, the press after it may be",
       {{5, 0xB0, 64, 0}, {6, 0x90, 60, 100}, {7, 0xB0, 64, 127}},
       noteOff,
       2,
       true},
      {"every other message ranks with the controllers",
       {{5, 0x90, 60, 100}, {6, 0xC0, 3, 0}, {7, 0xA0, 60, 50}},
       noteOff,
       1,
       true},
      {"an incoming controller goes when it is the only one",
       {{5, 0x90, 60, 100}},
       {9, 0xB0, 74, 11},
       -1,
       true},
      {"then the first note-on, for any release",
       {{5, 0x90, 60, 0},
        {6, 0xB0, 123, 0},
        {7, 0xB0, 120, 0},
        {8, 0x90, 61, 100},
        {9, 0x90, 62, 100},
        {10, 0xB0, 64, 10}},
       {11, 0x90, 63, 0},
       3,
       true},
      {"an incoming note-on displaces the first one queued",
       {{5, 0x90, 60, 100}, {6, 0x90, 61, 100}},
       {9, 0x90, 62, 100},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventQueue queue;
    for (const IMidiEvent& event : c.queued) ASSERT_TRUE(queue.Push(event));
    while (queue.Count() < EventQueue::kCapacity) ASSERT_TRUE(queue.Push({400, 0x80, 1, 0}));
    EXPECT_EQ(queue.Push(c.incoming), !c.audible);
    ASSERT_EQ(queue.Count(), EventQueue::kCapacity);

    std::vector<IMidiEvent> expected;
    for (int i = 0; i < static_cast<int>(c.queued.size()); ++i) {
      if (i != c.dropped) expected.push_back(c.queued[i]);
    }
    std::vector<IMidiEvent> kept;
    for (const IMidiEvent& event : Contents(queue)) {
      if (!Same(event, {400, 0x80, 1, 0})) kept.push_back(event);
    }
    if (c.dropped >= 0) expected.push_back(c.incoming);
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(Same(kept[i], expected[i])) << i;
  }
}

// Nothing but releases: repeats of one already queued go, the one applied first of each stays,
// and the queue has room again. The events arrive with falling offsets.
TEST(EventQueue, FullQueueOfReleasesKeepsTheFirstOfEach) {
  std::vector<IMidiEvent> sent;
  for (int i = 0; i < EventQueue::kCapacity; ++i) {
    const int j = i / 4;
    const int offset = 2000 - j;
    if (i % 4 == 0) sent.push_back({offset, 0x80, uint8_t(j % 100), uint8_t(j % 128)});
    if (i % 4 == 1) sent.push_back({offset, 0x91, uint8_t(j % 50), 0});   // velocity 0
    if (i % 4 == 2) sent.push_back({offset, 0xB2, 64, uint8_t(j % 64)});  // pedal up
    if (i % 4 == 3) sent.push_back({offset, 0xB3, uint8_t(j % 2 ? 120 : 123), 0});
  }
  EventQueue queue;
  for (const IMidiEvent& event : sent) ASSERT_TRUE(queue.Push(event));
  const IMidiEvent newKey{5, 0x80, 127, 0};
  EXPECT_TRUE(queue.Push(newKey));
  // 100 keys on the first channel, 50 on the second, the pedal, all sound off, all notes off
  // and the new key.
  ASSERT_EQ(queue.Count(), 100 + 50 + 1 + 2 + 1);
  // What a release lets go of: its channel, and its key or controller.
  auto target = [](const IMidiEvent& e) {
    return (e.status & 0x0F) * 256 + (e.status >> 4 == 0xB ? 128 : 0) + e.data1;
  };
  for (const IMidiEvent& event : Contents(queue)) {
    if (Same(event, newKey)) continue;
    int first = 1 << 30;
    for (const IMidiEvent& s : sent) {
      if (target(s) == target(event)) first = std::min(first, s.offset);
    }
    EXPECT_EQ(event.offset, first) << int(event.status) << " " << int(event.data1);
  }
}

class EventFlood : public EngineFixture {
protected:
  // Delivers the events before one block, as a host's list of them.
  void Deliver(const std::vector<IMidiEvent>& events) {
    for (const IMidiEvent& e : events) synth.HandleMidiEvent(e);
  }
};

// Far more controller values than the queue holds, then the note-off, all in one block.
TEST_F(EventFlood, NoteOffAfterThousandsOfControllersEndsTheNote) {
  for (const int count : {5000, 30000}) {
    SCOPED_TRACE(count);
    SetUp();
    SetParam(kParamVoiceMode, kVoicePoly16);
    On(60);
    ASSERT_TRUE(VoiceAt(0).IsBusy());
    std::vector<IMidiEvent> events;
    for (int i = 0; i < count; ++i) {
      const uint8_t controller = i % 2 ? 74 : 71;
      events.push_back({i * kBlock / count, 0xB0, controller, uint8_t(i % 128)});
    }
    events.push_back({kBlock - 1, 0x80, 60, 0});
    Deliver(events);
    Render(kBlock);
    EXPECT_EQ(synth.Engine().Allocator().KeyStamp(60), 0);
    EXPECT_TRUE(VoiceAt(0).IsReleasing());
    // The last value of each controller is kept.
    EXPECT_DOUBLE_EQ(State().cutoff.target, 17990.0 * ((count - 1) % 128) / 127 + 10.0);
    EXPECT_DOUBLE_EQ(State().resonance.target, ((count - 2) % 128) / 127.0);
  }
}

// A wheel value dropped by a full queue is taken when the host sends it again.
TEST_F(EventFlood, DroppedWheelValueIsTakenWhenItRepeats) {
  std::vector<IMidiEvent> events;
  for (int i = 0; i < EventQueue::kCapacity; ++i) {
    events.push_back({i % kBlock, uint8_t(i % 2 ? 0x80 : 0x90), uint8_t(36 + i / 2 % 48), 100});
  }
  events.push_back({kBlock - 1, 0xB0, 1, 100});
  events.push_back({kBlock - 1, 0xE0, 0, 100});
  const double wheel = synth.Normalized(kParamModWheel);
  Deliver(events);
  Render(kBlock);
  ASSERT_EQ(synth.Normalized(kParamModWheel), wheel);
  ASSERT_EQ(State().pitchBend.current, 0.0);
  Deliver({{0, 0xB0, 1, 100}, {0, 0xE0, 0, 100}});
  Render(kBlock);
  EXPECT_DOUBLE_EQ(synth.Normalized(kParamModWheel), 100 / 127.0);
  EXPECT_DOUBLE_EQ(State().pitchBend.current, (100 * 128 - 8192) / 8192.0);
}

}  // namespace

}  // namespace zelk
