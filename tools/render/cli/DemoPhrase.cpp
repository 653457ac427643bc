/*
 * Builds a fixed phrase from a table of chords and bass roots. Sequence goes through the bars,
 * adding each note as an on and off pair without regard to time order, and sorts the whole list
 * once at the end. The last bar differs: its chord and bass sound together for the full bar.
 */
#include "tools/render/cli/DemoPhrase.h"

#include <algorithm>
#include <cstdint>

namespace zelk::render {

namespace {

constexpr int32_t kTicksPerQuarter = 480;
constexpr int kBars = 7;
constexpr int64_t kBar = 4 * kTicksPerQuarter;

struct Harmony {
  uint8_t chord[3];
  uint8_t bassRoot;
};

// Am F C G Dm E Am.
constexpr Harmony kHarmony[kBars] = {
    {{69, 72, 76}, 45}, {{69, 72, 77}, 41}, {{67, 72, 76}, 48}, {{67, 71, 74}, 43},
    {{69, 74, 77}, 50}, {{68, 71, 76}, 40}, {{69, 72, 76}, 45},
};
// Eighth-note bass steps above the root, and their accents.
constexpr uint8_t kBassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 0};
constexpr uint8_t kBassVelocity[8] = {104, 78, 92, 78, 96, 78, 92, 84};
constexpr uint8_t kHeldNote = 88;

// Appends the note-off straight after its note-on, so the list is out of order until Sequence
// sorts it.
void AddNote(MidiSequence& sequence, int64_t start, int64_t length, uint8_t note,
             uint8_t velocity) {
  sequence.events.push_back({start, {0x90, note, velocity}, 3});
  sequence.events.push_back({start + length, {0x80, note, 0}, 3});
}

}  // namespace

MidiSequence DemoPhrase::Sequence() {
  MidiSequence sequence;
  sequence.ticksPerQuarter = kTicksPerQuarter;
  sequence.meters.push_back({0, 4, 4});
  const int64_t eighth = kTicksPerQuarter / 2;
  for (int bar = 0; bar < kBars; ++bar) {
    const Harmony& harmony = kHarmony[bar];
    const int64_t start = bar * kBar;
    const bool last = bar == kBars - 1;
    for (uint8_t note : harmony.chord) {
      if (last) {
        AddNote(sequence, start, kBar, note, 88);
      } else {
        // On the one, then pushed ahead of beat three.
        AddNote(sequence, start, 3 * eighth, note, 96);
        // Runs from tick 1200 to 1800 of the 1920 in a bar, clear of the next bar's chord.
        AddNote(sequence, start + 5 * eighth, 5 * eighth / 2, note, 84);
      }
    }
    if (last) {
      AddNote(sequence, start, kBar, harmony.bassRoot, 100);
    } else {
      for (int step = 0; step < 8; ++step) {
        // Sounds for 216 of 240 ticks, so a repeated root ends before it is struck again.
        AddNote(sequence, start + step * eighth, eighth * 9 / 10,
                static_cast<uint8_t>(harmony.bassRoot + kBassSteps[step]), kBassVelocity[step]);
      }
    }
  }
  // Starts at tick 7680 and ends at 13440 together with the final chord.
  AddNote(sequence, 4 * kBar, 3 * kBar, kHeldNote, 76);
  // Note-offs first where a note ends as the next begins, as a sequencer sends them.
  std::stable_sort(sequence.events.begin(), sequence.events.end(),
                   [](const MidiSequence::Event& a, const MidiSequence::Event& b) {
                     if (a.tick != b.tick) return a.tick < b.tick;
                     // Events that tie here keep the order they were added in, since the sort is
                     // stable: chord notes before the bass.
                     return a.bytes[0] == 0x80 && b.bytes[0] != 0x80;
                   });
  sequence.endTick = kBars * kBar;
  return sequence;
}

}  // namespace zelk::render
