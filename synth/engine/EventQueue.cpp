/*
 * Collects events in arrival order up to a fixed capacity, then sorts and bounds them for one
 * block.
 */
#include "synth/engine/EventQueue.h"

#include <algorithm>

EventQueue::EventQueue() { mEvents.reserve(kCapacity); }

bool EventQueue::Push(const IMidiEvent& event) {
  if (Count() >= kCapacity) return false;
  mEvents.push_back(event);
  return true;
}

void EventQueue::Prepare(int frames) {
  // Insertion sort: stable, allocation-free and linear on the usual already ordered queue.
  for (int i = 1; i < Count(); ++i) {
    const IMidiEvent event = mEvents[i];
    int j = i;
    for (; j > 0 && mEvents[j - 1].offset > event.offset; --j) mEvents[j] = mEvents[j - 1];
    mEvents[j] = event;
  }
  // A block of 0 frames gives 0 here, which keeps the clamp's upper bound from falling below its
  // lower one.
  const int last = std::max(frames - 1, 0);
  for (IMidiEvent& event : mEvents) event.offset = std::clamp(event.offset, 0, last);
}
