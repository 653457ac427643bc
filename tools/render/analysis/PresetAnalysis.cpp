/*
 * Turns one rendered sound into the set of figures by which programs are compared. A single pass
 * over the samples gathers peak, power, stereo, offset and limiter counts and fills a cleaned copy
 * for the loudness meter, while the centroid and the profile come from the spectrogram. A second
 * stage looks at the low note alone, through an envelope of short overlapping windows, to find its
 * attack and how much of it is left at the hold mark. Figures that cannot be read there stay NaN.
 */
#include "tools/render/analysis/PresetAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/SoundBuffer.h"
#include "tools/render/analysis/Spectrogram.h"
#include "tools/render/host/LoudnessMeter.h"

namespace zelk::render {

namespace {

// 4096-point frames every 1024 samples at 48 kHz, the same lengths in time at other rates.
constexpr double kSpectrumSeconds = 4096 / 48000.0;
constexpr double kSpectrumHopSeconds = 1024 / 48000.0;
// Marks an attack or hold figure that could not be measured, which keeps it apart from a real 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPower = 0.5011872336272722;  // -3 dB

// Samples that are not finite are counted apart and measured as silence.
double Finite(float sample) { return std::isfinite(sample) ? sample : 0.0; }

// Mean power of both channels over windows of the given length, one every hop frames, up to
// the end frame.
std::vector<double> Envelope(const SoundBuffer& sound, int64_t end, int64_t window, int64_t hop) {
  // Running sums: power[i] is the total of the first i frames, so any window costs one subtraction
  // however long it is. The extra entry lets a window end exactly at the end frame.
  std::vector<double> power(static_cast<std::size_t>(std::max<int64_t>(end, 0)) + 1, 0.0);
  for (int64_t i = 0; i < end; ++i) {
    const double l = Finite(sound.Left()[i]);
    const double r = Finite(sound.Right()[i]);
    power[i + 1] = power[i] + 0.5 * (l * l + r * r);
  }
  std::vector<double> envelope;
  // Only whole windows count, so a sound shorter than one window gives an empty envelope. At 48
  // kHz, one second with windows of 1200 and a hop of 96 gives 488 values.
  for (int64_t start = 0; start + window <= end; start += hop) {
    envelope.push_back((power[start + window] - power[start]) / static_cast<double>(window));
  }
  return envelope;
}

// The mean frequency weighted by power: power 1 at 100 Hz and 3 at 500 Hz give 400 Hz. Bin 0 is
// left out so that a constant offset does not pull the figure down, and silence gives 0.
double CentroidHz(const Spectrogram& spectrogram) {
  double weighted = 0;
  double total = 0;
  for (int frame = 0; frame < spectrogram.Frames(); ++frame) {
    for (int bin = 1; bin < spectrogram.Bins(); ++bin) {
      const double p = spectrogram.Power(frame, bin);
      weighted += p * spectrogram.BinHz(bin);
      total += p;
    }
  }
  return total > 0 ? weighted / total : 0;
}

}  // namespace

Spectrogram PresetAnalysis::SpectrogramOf(const SoundBuffer& sound) {
  // Rounded to whole samples: 1024 at 48 kHz, 941 at 44.1 kHz.
  const auto hop = std::max<long>(1, std::lround(kSpectrumHopSeconds * sound.SampleRate()));
  return Spectrogram(sound, Spectrogram::SizeFor(kSpectrumSeconds, sound.SampleRate()),
                     static_cast<int>(hop));
}

SoundMeasures PresetAnalysis::Measure(const SoundBuffer& sound, const BankPhrase& phrase,
                                      int64_t musicFrames) {
  return Measure(sound, SpectrogramOf(sound), phrase, musicFrames);
}

SoundMeasures PresetAnalysis::Measure(const SoundBuffer& sound, const Spectrogram& spectrogram,
                                      const BankPhrase& phrase, int64_t musicFrames) {
  const double rate = sound.SampleRate();
  const int64_t frames = sound.Frames();
  // A render may be shorter than the music, and the shares and the RMS must divide by the frames
  // that were really counted.
  const int64_t music = std::min(musicFrames, frames);
  const std::vector<float>& left = sound.Left();
  const std::vector<float>& right = sound.Right();

  double peak = 0;
  double musicSum = 0;
  double mid = 0;
  double side = 0;
  double leftSum = 0;
  double rightSum = 0;
  int64_t atCeiling = 0;
  int64_t beyondKnee = 0;
  int64_t nonFinite = 0;
  LoudnessMeter loudness(2, rate);
  std::vector<float> interleaved(2 * static_cast<std::size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    // Counts samples, not frames: a frame with both channels bad adds 2.
    nonFinite += !std::isfinite(left[i]) + !std::isfinite(right[i]);
    const double l = Finite(left[i]);
    const double r = Finite(right[i]);
    // The meter gets the cleaned values, as one NaN would spoil the sums it keeps.
    interleaved[2 * i] = static_cast<float>(l);
    interleaved[2 * i + 1] = static_cast<float>(r);
    const double loudest = std::max(std::fabs(l), std::fabs(r));
    peak = std::max(peak, loudest);
    // The usual factor of one half is left out of both mid and side, since only their ratio is
    // used.
    mid += (l + r) * (l + r);
    side += (l - r) * (l - r);
    leftSum += l;
    rightSum += r;
    // The tail after the music is kept out, or a long release would dilute the RMS and the shares.
    // The ceiling is counted per frame and the knee per sample, hence the different divisors
    // below: left 0.96 with right 0.3 adds one to each.
    if (i < music) {
      musicSum += l * l + r * r;
      if (loudest >= SoundMeasures::kCeilingLevel) ++atCeiling;
      beyondKnee +=
          (std::fabs(l) > SoundMeasures::kKneeLevel) + (std::fabs(r) > SoundMeasures::kKneeLevel);
    }
  }
  loudness.Add(interleaved.data(), frames);
  const double wholeFrames = static_cast<double>(std::max<int64_t>(frames, 1));

  // The side test comes first, so silence reads as mono, and the mid test avoids a division by
  // zero. A sound in one channel only has equal sums and gives 0 dB. The profile's span uses the
  // uncapped musicFrames, so a short render is still laid out over the same time as the others.
  SoundMeasures measures{
      .nonFinite = nonFinite,
      .peak = peak,
      .rms = music > 0 ? std::sqrt(musicSum / (2.0 * static_cast<double>(music))) : 0,
      .centroidHz = CentroidHz(spectrogram),
      .attackSeconds = kNaN,
      .holdDb = kNaN,
      .stereoDb = side <= 0  ? SoundMeasures::kMonoDb
                  : mid <= 0 ? SoundMeasures::kAntiphaseDb
                             : std::clamp(10.0 * std::log10(side / mid), SoundMeasures::kMonoDb,
                                          SoundMeasures::kAntiphaseDb),
      .ceilingShare = music > 0 ? static_cast<double>(atCeiling) / static_cast<double>(music) : 0,
      .kneeShare =
          music > 0 ? static_cast<double>(beyondKnee) / (2.0 * static_cast<double>(music)) : 0,
      .dcOffset = std::max(std::fabs(leftSum), std::fabs(rightSum)) / wholeFrames,
      .loudnessLufs = loudness.IntegratedLufs(),
      .loudnessRangeLu = loudness.RangeLu(),
      .truePeak = loudness.TruePeak(),
      .profile = SpectralProfile(spectrogram,
                                 static_cast<double>(musicFrames) / rate + kProfileTailSeconds),
  };

  // The low note alone: how fast it rises and how much of it is left at the hold mark.
  const auto window = std::max<int64_t>(1, std::llround(kEnvelopeSeconds * rate));
  const auto hop = std::max<int64_t>(1, std::llround(kEnvelopeHopSeconds * rate));
  const int64_t lowEnd = std::min<int64_t>(frames, std::llround(phrase.lowNoteSeconds * rate));
  const std::vector<double> envelope = Envelope(sound, lowEnd, window, hop);
  const auto loudest = std::max_element(envelope.begin(), envelope.end());
  // No whole window or no power at all: attack and hold stay NaN. Past this point the loudest
  // power is above 0 and can be divided by.
  if (loudest == envelope.end() || *loudest <= 0) return measures;
  // The attack ends where the level comes within 3 dB of the loudest it reaches in the next
  // second: a slow swell counts, slow beating of two oscillators after a fast start does not.
  const auto ahead = static_cast<std::size_t>(kAttackLookAheadSeconds * rate / hop);
  std::size_t reached = 0;
  // This always ends at a break, because the last window is itself the loudest of what remains.
  // With powers 0.1, 0.3, 0.6 and 1.0 it stops at index 2, and at 48 kHz the attack is (2 * 96 +
  // 1200) / 48000 = 0.029 s.
  for (; reached < envelope.size(); ++reached) {
    const auto last =
        envelope.begin() + static_cast<long>(std::min(envelope.size(), reached + ahead + 1));
    const double coming = *std::max_element(envelope.begin() + static_cast<long>(reached), last);
    if (envelope[reached] >= coming * kHalfPower) break;
  }
  // A window stands for the time at its end: the sound has got there by then.
  measures.attackSeconds = static_cast<double>(static_cast<int64_t>(reached) * hop + window) / rate;
  if (phrase.holdSeconds > 0) {
    // Picks the window that ends at the hold mark or less than a hop before it. For a mark at 2 s
    // and 48 kHz, (96000 - 1200) / 96 gives window 987, which ends at frame 95952.
    const auto at =
        static_cast<std::size_t>(std::llround(phrase.holdSeconds * rate - window) / hop);
    // A mark beyond the low note's last window leaves holdDb at NaN.
    if (at < envelope.size()) {
      measures.holdDb =
          std::max(Spectrogram::Decibels(envelope[at] / *loudest), SoundMeasures::kSilentDb);
    }
  }
  return measures;
}

}  // namespace zelk::render
