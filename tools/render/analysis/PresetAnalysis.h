#pragma once

#include <cstdint>

#include "tools/render/analysis/SpectralProfile.h"

namespace zelk::render {

class SoundBuffer;
class Spectrogram;
struct BankPhrase;

// What one program's render of the bank phrase measures. Levels are linear unless named Db.
struct SoundMeasures {
  int64_t nonFinite = 0;     // samples that are infinite or not a number; the rest ignore them
  double peak = 0;           // largest magnitude in either channel, whole render
  double rms = 0;            // over both channels, from the start to the end of the music
  double centroidHz = 0;     // of the average power spectrum (both channels), whole render
  double attackSeconds = 0;  // from the first note-on until the low note is within 3 dB of
                             // the loudest it gets in the next kAttackLookAheadSeconds
                             // (levels over windows of kEnvelopeSeconds); NaN for silence
  double holdDb = 0;         // the low note's level at the phrase's hold mark against its
                             // loudest, at least kSilentDb; NaN when the phrase has no mark or
                             // the note is silent
  double stereoDb = 0;       // side against mid power, whole render, from kMonoDb (channels
                             // identical) to kAntiphaseDb (one the negative of the other)
  double ceilingShare = 0;   // share of the music's frames at kCeilingLevel or beyond
  double kneeShare = 0;      // share of the music's samples (both channels) beyond kKneeLevel
  double dcOffset = 0;       // the larger magnitude of the two channels' means, whole render
  double loudnessLufs = 0;   // integrated loudness (BS.1770), whole render
  double loudnessRangeLu = 0;
  double truePeak = 0;  // linear, 4 x oversampled
  SpectralProfile profile;

  static constexpr double kMonoDb = -99;
  static constexpr double kAntiphaseDb = 99;
  // The floor of holdDb: the note has died away.
  static constexpr double kSilentDb = -99;
  // -0.45 dBFS: the limiter's output only gets there for inputs well beyond full scale.
  static constexpr double kCeilingLevel = 0.95;
  // Where the output limiter starts to bend the signal.
  static constexpr double kKneeLevel = 0.5;
};

class PresetAnalysis {
public:
  // The profile covers the music and this much after it, the same span for every program of
  // one phrase.
  static constexpr double kProfileTailSeconds = 1.0;
  // The envelope is the power over windows long enough to span a cycle of the low note, read
  // every few milliseconds.
  static constexpr double kEnvelopeSeconds = 0.025;
  static constexpr double kEnvelopeHopSeconds = 0.002;
  static constexpr double kAttackLookAheadSeconds = 1.0;

  static SoundMeasures Measure(const SoundBuffer& sound, const BankPhrase& phrase,
                               int64_t musicFrames);
  // The same with the sound's spectrogram at hand (any frame size and hop).
  static SoundMeasures Measure(const SoundBuffer& sound, const Spectrogram& spectrogram,
                               const BankPhrase& phrase, int64_t musicFrames);
  // The spectrogram Measure makes for itself: frames of 85 ms every 21 ms.
  static Spectrogram SpectrogramOf(const SoundBuffer& sound);
};

}  // namespace zelk::render
