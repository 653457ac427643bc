/*
 * Judges measured features of rendered phrases and reports the verdicts to a CheckLog. Both checks
 * walk the workload's phrases by index, so the features passed in must hold an entry for each
 * phrase in the same order. Misses are gathered over all phrases first, so each check logs three
 * results however many phrases miss. CheckReference holds the reference to absolute limits and
 * Compare holds another render to the reference; neither needs the other to have run. The
 * reference features are not copied and must outlive the object.
 */
#include "tests/windows/AudioComparison.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelk {

namespace {

constexpr double kLevelToleranceDb = 0.5;
constexpr double kPitchToleranceCents = 3.0;
constexpr double kTuningToleranceCents = 5.0;
constexpr double kAudibleDb = -40.0;

// Signed distance in cents, 100 to the semitone: 442 Hz against 440 Hz gives about 7.85. A
// frequency of 0 has no finite logarithm, so callers test the measured pitch first.
double Cents(double hz, double referenceHz) { return 1200.0 * std::log2(hz / referenceHz); }

// Names of the phrases for which a check failed, with what was seen.
struct Failures {
  std::string text;
  void Add(const AudioWorkload::Phrase& phrase, const std::string& seen) {
    text += (text.empty() ? "" : "; ") + std::string(phrase.name) + ": " + seen;
  }
  bool None() const { return text.empty(); }
};

}  // namespace

AudioComparison::AudioComparison(const AudioFeatures& reference, std::string referenceName,
                                 CheckLog& log)
    : mReference(reference), mReferenceName(std::move(referenceName)), mLog(log) {}

void AudioComparison::CheckReference() {
  const auto& phrases = AudioWorkload::Phrases();
  Failures quiet, late, detuned;
  for (size_t i = 0; i < phrases.size(); ++i) {
    const AudioWorkload::Phrase& phrase = phrases[i];
    const AudioFeatures::PhraseFeatures& f = mReference.phrases[i];
    for (double db : f.levelDb) {
      // Negated so that a NaN level counts as too quiet. Each quiet channel adds its own entry.
      if (!(db > kAudibleDb)) quiet.Add(phrase, Printf("%.1f dB", db));
    }
    // An onset of -1, meaning silence, lies before every start and fails here too. The first
    // phrase starts at frame 1000, so 1000 to 1255 pass.
    if ((f.onset < phrase.start || f.onset >= phrase.start + AudioWorkload::kBlock)) {
      late.Add(phrase, Printf("onset %d, note-ons at %d", f.onset, phrase.start));
    }
    if (phrase.heldSaw) {
      const double expected = AudioFeatures::NoteHz(phrase.notes[0]);
      if (f.pitchHz <= 0.0 || std::fabs(Cents(f.pitchHz, expected)) > kTuningToleranceCents) {
        detuned.Add(phrase, Printf("%.3f Hz, expected %.3f Hz", f.pitchHz, expected));
      }
    }
  }
  const std::string prefix = "audio " + mReferenceName + ": ";
  mLog.Expect(
      quiet.None(),
      Printf("%severy phrase sounds above %.0f dBFS in both channels", prefix.c_str(), kAudibleDb),
      quiet.text);
  mLog.Expect(late.None(), prefix + "every phrase starts in the block of its note-ons", late.text);
  mLog.Expect(detuned.None(),
              Printf("%sthe held note is within %.0f cents of its frequency", prefix.c_str(),
                     kTuningToleranceCents),
              detuned.text);
}

void AudioComparison::Compare(const std::string& name, const AudioFeatures& other) {
  const auto& phrases = AudioWorkload::Phrases();
  Failures level, timing, pitch;
  for (size_t i = 0; i < phrases.size(); ++i) {
    const AudioWorkload::Phrase& phrase = phrases[i];
    const AudioFeatures::PhraseFeatures& ref = mReference.phrases[i];
    const AudioFeatures::PhraseFeatures& f = other.phrases[i];
    for (int c = 0; c < AudioWorkload::kChannels; ++c) {
      // Negated for the same reason as in CheckReference: a NaN difference must fail.
      if (!(std::fabs(f.levelDb[c] - ref.levelDb[c]) <= kLevelToleranceDb)) {
        level.Add(phrase, Printf("channel %d %.2f dB against %.2f dB", c + 1, f.levelDb[c],
                                 ref.levelDb[c]));
      }
    }
    // The -1 needs its own test, because two silent renders would otherwise agree with a
    // difference of 0. Onsets 255 frames apart pass, 256 fail.
    if ((f.onset < 0 || std::abs(f.onset - ref.onset) >= AudioWorkload::kBlock)) {
      timing.Add(phrase, Printf("onset %d against %d", f.onset, ref.onset));
    }
    // A reference pitch of 0 makes the distance infinite, so an unmeasured reference fails the
    // check instead of passing it.
    if (phrase.heldSaw &&
        (f.pitchHz <= 0.0 || std::fabs(Cents(f.pitchHz, ref.pitchHz)) > kPitchToleranceCents)) {
      pitch.Add(phrase, Printf("%.3f Hz against %.3f Hz", f.pitchHz, ref.pitchHz));
    }
  }
  const std::string prefix = "audio " + name + " against " + mReferenceName + ": ";
  mLog.Expect(level.None(),
              Printf("%seach phrase's level within %.1f dB in each channel", prefix.c_str(),
                     kLevelToleranceDb),
              level.text);
  mLog.Expect(
      timing.None(),
      Printf("%seach onset within one block (%d frames)", prefix.c_str(), AudioWorkload::kBlock),
      timing.text);
  mLog.Expect(
      pitch.None(),
      Printf("%sthe held note's pitch within %.0f cents", prefix.c_str(), kPitchToleranceCents),
      pitch.text);
}

void AudioComparison::Print(const std::string& name, const AudioFeatures& features) {
  const auto& phrases = AudioWorkload::Phrases();
  for (size_t i = 0; i < phrases.size(); ++i) {
    const AudioFeatures::PhraseFeatures& f = features.phrases[i];
    std::printf("      %-6s %-28s level %7.2f / %7.2f dB", name.c_str(), phrases[i].name,
                f.levelDb[0], f.levelDb[1]);
    // Onset and pitch are left out when they hold their "not found" values.
    if (f.onset >= 0) std::printf(", onset %6d", f.onset);
    if (f.pitchHz > 0.0) std::printf(", pitch %.3f Hz", f.pitchHz);
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace zelk
