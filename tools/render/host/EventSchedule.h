#pragma once

#include <cstdint>
#include <vector>

#include "tools/render/host/MidiSequence.h"
#include "tools/render/host/TempoMap.h"

namespace zelk::render {

// A sequence's channel messages placed on sample frames at one sample rate, in time order.
class EventSchedule {
public:
  struct Event {
    int64_t frame = 0;
    uint8_t bytes[3] = {};
    uint8_t size = 0;
  };

  // Throws HostError when the sequence lasts longer than maxSeconds, which keeps a hostile
  // file from asking for a render of years.
  EventSchedule(const MidiSequence& sequence, const TempoMap& tempo, double sampleRate,
                double maxSeconds);

  const std::vector<Event>& Events() const { return mEvents; }
  // The frame at which the music ends: its last event or end-of-track mark.
  int64_t EndFrame() const { return mEndFrame; }

private:
  std::vector<Event> mEvents;
  int64_t mEndFrame = 0;
};

}  // namespace zelk::render
