/*
 * Composes the phrases that programs are played with: a low note, a chord and a melody, as MIDI
 * events. Full and Short pass their durations and melody to Build, which lays the parts one after
 * another on a tick grid and sorts the events by time. The descriptions are written by hand, so a
 * change of notes or durations must be made there too.
 */
#include "tools/render/analysis/BankPhrase.h"

#include <algorithm>
#include <cstdint>

namespace zelk::render {

namespace {

constexpr int32_t kTicksPerQuarter = 480;
// Must agree with the tempo event in Build, 500000 microseconds per quarter.
constexpr double kSecondsPerTick = 0.5 / kTicksPerQuarter;  // 120 beats per minute

constexpr uint8_t kLowKey = 45;
constexpr uint8_t kChord[3] = {69, 72, 76};

struct Note {
  int64_t start;
  int64_t length;
  uint8_t key;
  uint8_t velocity;
};

// Rounds to the nearest tick: 0.25 s is 240 ticks.
int64_t Ticks(double seconds) { return static_cast<int64_t>(seconds / kSecondsPerTick + 0.5); }

// Adds a note's start and end together, so the list is out of time order until Build sorts it.
void Add(MidiSequence& sequence, const Note& note) {
  sequence.events.push_back({note.start, {0x90, note.key, note.velocity}, 3});
  sequence.events.push_back({note.start + note.length, {0x80, note.key, 0}, 3});
}

BankPhrase Build(double lowSeconds, double chordSeconds, const uint8_t* melody, int melodyNotes,
                 double stepSeconds, double lastSeconds, double holdSeconds) {
  BankPhrase phrase;
  MidiSequence& sequence = phrase.sequence;
  sequence.ticksPerQuarter = kTicksPerQuarter;
  // The tempo is part of the phrase, so tempo-synced programs are judged alike everywhere.
  sequence.tempos.push_back({0, 500000});
  sequence.meters.push_back({0, 4, 4});

  Add(sequence, {0, Ticks(lowSeconds), kLowKey, 100});
  // A short breath between the parts lets releases show.
  const int64_t chordStart = Ticks(lowSeconds + 0.25);
  for (uint8_t key : kChord) Add(sequence, {chordStart, Ticks(chordSeconds), key, 90});
  // In Full the chord starts at tick 3120 and lasts 1680, so with the breath the melody starts at
  // 3120 + 1920 = 5040.
  int64_t at = chordStart + Ticks(chordSeconds + 0.25);
  const int64_t step = Ticks(stepSeconds);
  for (int i = 0; i < melodyNotes; ++i) {
    const bool last = i == melodyNotes - 1;
    // Short and held notes alternate; the last one is held longest.
    const int64_t length = last ? Ticks(lastSeconds) : (i % 2 == 0 ? step / 2 : step);
    const auto velocity = static_cast<uint8_t>(i % 2 == 0 ? 96 : 80);
    Add(sequence, {at, length, melody[i], velocity});
    at += last ? length : step;
  }
  // Note-offs first where a note ends as the next begins, as a sequencer sends them.
  std::stable_sort(sequence.events.begin(), sequence.events.end(),
                   [](const MidiSequence::Event& a, const MidiSequence::Event& b) {
                     // In Full the second melody note ends at tick 5520, where the third begins.
                     // The stable sort keeps the keys of the chord in the order they were added.
                     if (a.tick != b.tick) return a.tick < b.tick;
                     return a.bytes[0] == 0x80 && b.bytes[0] != 0x80;
                   });
  // The last note ends here: tick 7680, or 8 s, in Full and tick 2400, or 2.5 s, in Short.
  sequence.endTick = at;
  phrase.lowNoteSeconds = lowSeconds;
  phrase.holdSeconds = holdSeconds;
  return phrase;
}

}  // namespace

BankPhrase BankPhrase::Full() {
  static constexpr uint8_t kMelody[8] = {81, 84, 88, 86, 84, 88, 91, 93};
  BankPhrase phrase = Build(3.0, 1.75, kMelody, 8, 0.25, 1.0, 2.0);
  phrase.description =
      "a low note (key 45) held 3 s, a three-note chord (keys 69, 72, 76) held 1.75 s, then a "
      "melody of eight notes from key 81 up, short and held in turn, the last held 1 s; at 120 "
      "beats per minute, velocities 80 to 100.";
  return phrase;
}

BankPhrase BankPhrase::Short() {
  static constexpr uint8_t kMelody[3] = {81, 88, 93};
  BankPhrase phrase = Build(1.0, 0.4, kMelody, 3, 0.15, 0.3, 0);
  phrase.description =
      "a low note (key 45) held 1 s, a three-note chord (keys 69, 72, 76) held 0.4 s and three "
      "short notes from key 81 up; at 120 beats per minute.";
  return phrase;
}

}  // namespace zelk::render
