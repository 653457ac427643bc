#include "tools/render/cli/DemoPhrase.h"

#include <algorithm>
#include <cstdint>

namespace zelk::render {

namespace {

constexpr int32_t kTicksPerQuarter = 480;
constexpr int64_t kBeat = kTicksPerQuarter;
constexpr int64_t kBar = 4 * kBeat;
constexpr int64_t kEighth = kBeat / 2;
constexpr int64_t kSixteenth = kBeat / 4;
// How far a program change and its volume lead the section's first notes (about 16 ms).
constexpr int64_t kSettleTicks = 16;

// Five sections of three bars, each opened by a program change to one of the factory sounds
// that show what the instrument does.
enum Program : uint8_t {
  kSilkPad = 65,     // "Sericulture"
  kRubberBass = 28,  // "Gummibass"
  kGlideLead = 13,   // "Chorus Lead"
  kBells = 41,       // "Mismatched Bells"
  kGatedPad = 20,    // "Four Thousand Holes", its envelopes retriggered on the beat
};
constexpr int kSectionBars = 3;
constexpr int kSections = 5;

// One chord a bar, the progression Am F C G Dm Am E Am... in A minor over the whole phrase.
constexpr uint8_t kChords[kSections * kSectionBars][3] = {
    {69, 72, 76}, {65, 69, 72}, {67, 72, 76},  // pad
    {57, 60, 64}, {53, 57, 60}, {55, 60, 64},  // bass: the roots an octave down
    {69, 72, 76}, {65, 69, 74}, {64, 68, 71},  // lead over its own harmony
    {69, 72, 76}, {65, 69, 72}, {67, 71, 74},  // bells
    {62, 65, 69}, {64, 68, 71}, {69, 72, 76},  // gated pad, ending on A minor
};

void Note(MidiSequence& sequence, int64_t start, int64_t length, int note, uint8_t velocity) {
  const auto key = static_cast<uint8_t>(note);
  sequence.events.push_back({start, {0x90, key, velocity}, 3});
  sequence.events.push_back({start + length, {0x80, key, 0}, 3});
}

// The program, then its channel volume (controller 7): the demo's mix, which sets each
// section's level against the others.
void ProgramChange(MidiSequence& sequence, int64_t at, Program program, uint8_t volume) {
  sequence.events.push_back({at, {0xC0, program, 0}, 2});
  sequence.events.push_back({at, {0xB0, 7, volume}, 3});
}

void Pad(MidiSequence& sequence, int64_t start) {
  for (int bar = 0; bar < kSectionBars; ++bar) {
    for (uint8_t key : kChords[bar]) Note(sequence, start + bar * kBar, kBar, key, 72);
  }
}

// Eighths on the root with octave and fifth leaps, from F2 up.
void Bass(MidiSequence& sequence, int64_t start) {
  static constexpr int kSteps[8] = {0, 0, 12, 0, 7, 0, 12, 10};
  static constexpr uint8_t kVelocity[8] = {110, 80, 96, 80, 100, 80, 96, 88};
  for (int bar = 0; bar < kSectionBars; ++bar) {
    const int root = kChords[kSectionBars + bar][0] - 12;
    for (int step = 0; step < 8; ++step) {
      Note(sequence, start + bar * kBar + step * kEighth, kEighth * 7 / 8, root + kSteps[step],
           kVelocity[step]);
    }
  }
}

// Overlapping notes, so the mono lead glides from one to the next.
void Lead(MidiSequence& sequence, int64_t start) {
  struct Step {
    int key;
    int64_t at, length;
  };
  static constexpr Step kMelody[] = {{76, 0, 3 * kBeat},
                                     {81, 3 * kBeat, kBeat + kEighth},
                                     {84, 4 * kBeat + kEighth, 2 * kBeat},
                                     {86, 6 * kBeat + kEighth, kBeat},
                                     {88, 7 * kBeat + kEighth, 2 * kBeat},
                                     {86, 9 * kBeat + kEighth, kBeat},
                                     {84, 10 * kBeat + kEighth, kBeat + kEighth},
                                     {83, 11 * kBeat + kEighth, kBeat}};
  for (const Step& step : kMelody) {
    Note(sequence, start + step.at, step.length + kSixteenth, step.key - 12, 100);
  }
}

// Sixteenth arpeggios rising through two octaves and falling back.
void Bells(MidiSequence& sequence, int64_t start) {
  static constexpr int kPattern[8] = {0, 1, 2, 3, 4, 5, 4, 2};
  for (int bar = 0; bar < kSectionBars; ++bar) {
    const uint8_t* chord = kChords[3 * kSectionBars + bar];
    for (int step = 0; step < 16; ++step) {
      const int index = kPattern[step % 8];
      const int key = chord[index % 3] + 12 * (index / 3) + (step >= 8 ? 12 : 0);
      Note(sequence, start + bar * kBar + step * kSixteenth, kEighth, std::min(key, 96),
           step % 4 == 0 ? 100 : 80);
    }
  }
}

// Held chords the program cuts into half-beat pulses; the last one rings out.
void GatedPad(MidiSequence& sequence, int64_t start) {
  for (int bar = 0; bar < kSectionBars; ++bar) {
    for (uint8_t key : kChords[4 * kSectionBars + bar]) {
      Note(sequence, start + bar * kBar, kBar - kSixteenth, key, 80);
    }
  }
}

}  // namespace

MidiSequence DemoPhrase::Sequence() {
  MidiSequence sequence;
  sequence.ticksPerQuarter = kTicksPerQuarter;
  sequence.meters.push_back({0, 4, 4});
  struct Section {
    Program program;
    uint8_t volume;
    void (*play)(MidiSequence&, int64_t);
  };
  static constexpr Section kOrder[kSections] = {{kSilkPad, 35, Pad},
                                                {kRubberBass, 30, Bass},
                                                {kGlideLead, 18, Lead},
                                                {kBells, 31, Bells},
                                                {kGatedPad, 25, GatedPad}};
  for (int s = 0; s < kSections; ++s) {
    const int64_t start = s * kSectionBars * kBar;
    // A section's sound and level come a little ahead of its notes: the channel volume glides
    // to its new level, and notes at the very tick of the change began at the level before it,
    // a burst up to 5 dB over the rest of the section.
    ProgramChange(sequence, s == 0 ? 0 : start - kSettleTicks, kOrder[s].program, kOrder[s].volume);
    kOrder[s].play(sequence, start);
  }
  // Note-offs first where a note ends as the next begins, as a sequencer sends them; a program
  // change and its volume before the notes they are meant for.
  const auto rank = [](const MidiSequence::Event& e) {
    switch (e.bytes[0]) {
      case 0x80:
        return 0;
      case 0xC0:
        return 1;
      case 0xB0:
        return 2;
      default:
        return 3;
    }
  };
  std::stable_sort(sequence.events.begin(), sequence.events.end(),
                   [&](const MidiSequence::Event& a, const MidiSequence::Event& b) {
                     if (a.tick != b.tick) return a.tick < b.tick;
                     return rank(a) < rank(b);
                   });
  sequence.endTick = kSections * kSectionBars * kBar;
  return sequence;
}

}  // namespace zelk::render
