#pragma once

#include <cstdint>
#include <vector>

#include "plug/IMidiEvent.h"

namespace zelk::engine {

// MIDI events waiting for the block they belong to. All room is reserved at construction and
// never grows, so queuing and rendering allocate nothing.
//
// At most kCapacity events are kept. A full queue makes room by dropping, one event at a time,
// what matters least: a controller value a later one of the same controller replaces, then
// another controller event, then a note-on; releases (note-offs, all-notes-off, all-sound-off,
// sustain pedal up) only when they repeat one already queued. The kept events keep their order
// and offsets. Dropped events are marked and swept out together later, so a flood of events
// costs constant time per event on average.
class EventQueue {
public:
  static constexpr int kCapacity = 4096;

  EventQueue();

  // Queues the event, making room as above when the queue is full. False when that cost
  // something audible: an event other than a replaced controller value or a repeated release
  // was dropped, possibly this one.
  bool Push(const platform::IMidiEvent& event);
  // Orders the events by offset, keeping the arrival order of equal offsets, then moves every
  // offset into 0..frames-1, so a late or early event is applied at the block's edge instead of
  // being lost or sending the renderer backwards.
  void Prepare(int frames);
  void Clear();

  int Count() const { return mLive; }
  // Reading sweeps out dropped events first, hence not const.
  const platform::IMidiEvent& operator[](int index) { return Events()[index]; }
  const platform::IMidiEvent* Data() { return Events(); }

private:
  // What a full queue drops first has the lowest rank.
  enum Rank : uint8_t { kController, kNoteOn, kRelease, kDropped };

  static Rank RankOf(const platform::IMidiEvent& event);
  const platform::IMidiEvent* Events();
  // Notes which controller value the event replaces, or is replaced by.
  void Index(int slot);
  void Reindex();
  void Sweep();
  // Drops one event; false when that was audible.
  bool DropOne();
  int FindLive(int& cursor, Rank rank);
  void DropRepeatedReleases();

  std::vector<platform::IMidiEvent> mSlots;  // live and dropped events in arrival order
  std::vector<uint8_t> mRanks;               // per slot
  int mUsed = 0;
  int mLive = 0;
  // Per controller: 1 + the slot of its value applied last, or 0.
  std::vector<int> mLatest;
  // Slots of live controller values a later one replaces, in the order that happened.
  std::vector<int> mReplaced;
  int mReplacedHead = 0;
  int mReplacedTail = 0;
  // Every slot before these holds no live event of the rank searched for.
  int mControllerCursor = 0;
  int mNoteOnCursor = 0;
  bool mIndexed = true;  // false when sorting moved events since the controllers were noted
  std::vector<int> mFirstRelease;  // scratch: per kind of release
};

}  // namespace zelk::engine
