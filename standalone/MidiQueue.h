#pragma once

#include <atomic>
#include <cstdint>

#include "plug/IMidiEvent.h"

namespace zelk::standalone {

// Hands MIDI events from one reading thread to the audio thread without a lock or an
// allocation: a ring of fixed size, one writer, one reader. A full ring drops new events.
class MidiQueue {
public:
  static constexpr uint32_t kCapacity = 1024;  // a power of two

  // Writer side; false when the ring is full.
  bool Push(const platform::IMidiEvent& event) {
    const uint32_t head = mHead.load(std::memory_order_relaxed);
    if (head - mTail.load(std::memory_order_acquire) == kCapacity) return false;
    mEvents[head & (kCapacity - 1)] = event;
    mHead.store(head + 1, std::memory_order_release);
    return true;
  }

  // Reader side: moves up to max events into out, each at offset 0; returns how many.
  int PopAll(platform::IMidiEvent* out, int max) {
    const uint32_t head = mHead.load(std::memory_order_acquire);
    uint32_t tail = mTail.load(std::memory_order_relaxed);
    int n = 0;
    for (; tail != head && n < max; ++tail, ++n) {
      out[n] = mEvents[tail & (kCapacity - 1)];
      out[n].offset = 0;
    }
    mTail.store(tail, std::memory_order_release);
    return n;
  }

private:
  platform::IMidiEvent mEvents[kCapacity];
  std::atomic<uint32_t> mHead{0};
  std::atomic<uint32_t> mTail{0};
};

}  // namespace zelk::standalone
