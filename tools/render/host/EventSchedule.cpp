/*
 * Places MIDI events on sample frames by way of the tempo map, once the length has been checked
 * against the limit.
 */
#include "tools/render/host/EventSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/render/host/HostError.h"

namespace zelk::render {

EventSchedule::EventSchedule(const MidiSequence& sequence, const TempoMap& tempo, double sampleRate,
                             double maxSeconds) {
  int64_t lastTick = sequence.endTick;
  // The last event may lie after the end mark; the later of the two counts.
  if (!sequence.events.empty()) lastTick = std::max(lastTick, sequence.events.back().tick);
  const double length = tempo.Seconds(lastTick);
  // Negated so that a NaN length is refused as well.
  if (!(length <= maxSeconds)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the MIDI sequence lasts %.0f s, longer than the %.0f s a render may take",
                  length, maxSeconds);
    throw HostError(text);
  }
  mEvents.reserve(sequence.events.size());
  for (const MidiSequence::Event& in : sequence.events) {
    Event event;
    // Each frame is rounded from the absolute time, so rounding errors do not add up along the
    // sequence.
    event.frame = std::llround(tempo.Seconds(in.tick) * sampleRate);
    std::copy(in.bytes, in.bytes + 3, event.bytes);
    event.size = in.size;
    mEvents.push_back(event);
  }
  mEndFrame = std::llround(length * sampleRate);
}

}  // namespace zelk::render
