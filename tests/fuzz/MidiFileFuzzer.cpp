/*
 * Feeds arbitrary bytes to the MIDI file reader and checks whatever it accepts. A HostError counts
 * as a proper refusal and ends the input without complaint, while an exception of another type
 * escapes to the caller. An accepted sequence has its structure checked first and is then timed
 * through a TempoMap built from it; the first expectation that fails comes back as text.
 */
#include "tests/fuzz/MidiFileFuzzer.h"

#include <cmath>
#include <vector>

#include "tools/render/host/HostError.h"
#include "tools/render/host/MidiFileReader.h"
#include "tools/render/host/TempoMap.h"

using zelk::render::HostError;
using zelk::render::MidiFileReader;
using zelk::render::MidiSequence;
using zelk::render::TempoMap;

namespace zelk {

namespace {

std::string CheckSequence(const MidiSequence& sequence) {
  // A quarter-note resolution is required only when there is no time-code rate; either one can
  // turn ticks into time.
  if (sequence.ticksPerSecond == 0 && sequence.ticksPerQuarter <= 0) return "no timing base";
  if (sequence.ticksPerSecond < 0 || !std::isfinite(sequence.ticksPerSecond))
    return "a negative time-code rate";
  // Starting from 0 also refuses a negative first tick.
  int64_t last = 0;
  for (const MidiSequence::Event& event : sequence.events) {
    if (event.tick < last) return "events out of time order";
    last = event.tick;
    if (event.size != 2 && event.size != 3) return "an event that is neither 2 nor 3 bytes";
    if (event.bytes[0] < 0x80 || event.bytes[0] >= 0xF0)
      return "an event that is not a channel message";
    for (int i = 1; i < event.size; ++i) {
      if (event.bytes[i] >= 0x80) return "a data byte with its top bit set";
    }
  }
  if (sequence.endTick < last) return "the end before the last event";
  for (const MidiSequence::TempoChange& tempo : sequence.tempos) {
    if (tempo.microsPerQuarter <= 0) return "a tempo that is not above zero";
  }
  const TempoMap map(sequence, 120.0);
  double previous = 0.0;
  for (const MidiSequence::Event& event : sequence.events) {
    const double seconds = map.Seconds(event.tick);
    // A NaN compares false with everything, so the order test alone would let it pass.
    if (!std::isfinite(seconds) || seconds < previous)
      return "event times that are not finite and in order";
    previous = seconds;
  }
  const double end = map.Seconds(sequence.endTick);
  if (!std::isfinite(end) || end < previous) return "an end time that is not finite";
  const TempoMap::Position position = map.At(end);
  if (!std::isfinite(position.bpm) || !std::isfinite(position.ppq))
    return "a musical position that is not finite";
  return {};
}

}  // namespace

std::string RunMidiFileInput(const uint8_t* data, std::size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  MidiSequence sequence;
  try {
    sequence = MidiFileReader::Parse(bytes, "fuzz input");
  } catch (const HostError&) {
    return {};
  }
  return CheckSequence(sequence);
}

}  // namespace zelk
