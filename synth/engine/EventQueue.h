#pragma once

#include <vector>

#include "plug/IMidiEvent.h"

// MIDI events waiting for the block they belong to. The room is reserved at construction and
// never grows, so queuing and rendering allocate nothing; events beyond it are dropped.
class EventQueue {
public:
  static constexpr int kCapacity = 4096;

  EventQueue();

  // false when the queue is full and the event was dropped.
  bool Push(const IMidiEvent& event);
  // Orders the events by offset, keeping the arrival order of equal offsets, then moves every
  // offset into 0..frames-1, so a late or early event is applied at the block's edge instead of
  // being lost or sending the renderer backwards.
  void Prepare(int frames);
  void Clear() { mEvents.clear(); }

  int Count() const { return static_cast<int>(mEvents.size()); }
  const IMidiEvent& operator[](int index) const { return mEvents[index]; }
  const IMidiEvent* Data() const { return mEvents.data(); }

private:
  std::vector<IMidiEvent> mEvents;
};
