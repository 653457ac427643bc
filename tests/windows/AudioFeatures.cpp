#include "tests/windows/AudioFeatures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace zelk {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOnsetLevel = 0.0001;  // -80 dBFS
constexpr int32_t kPitchSettle = 9600;  // the pitch is read after the first 0.2 s
constexpr int kSearchCents = 100;

constexpr int kChannels = AudioWorkload::kChannels;

float Sample(const std::vector<float>& samples, int32_t frame, int channel) {
  return samples[static_cast<size_t>(frame) * kChannels + static_cast<size_t>(channel)];
}

double LevelDb(const std::vector<float>& samples, int32_t begin, int32_t end, int channel) {
  double sum = 0.0;
  for (int32_t i = begin; i < end; ++i) {
    const double x = Sample(samples, i, channel);
    sum += x * x;
  }
  const double rms = std::sqrt(sum / std::max(end - begin, 1));
  // Silence is clamped to 1e-12, which gives -240 dB instead of minus infinity.
  return 20.0 * std::log10(std::max(rms, 1e-12));
}

int32_t Onset(const std::vector<float>& samples, int32_t begin, int32_t end) {
  for (int32_t i = begin; i < end; ++i) {
    for (int c = 0; c < kChannels; ++c) {
      if (std::fabs(Sample(samples, i, c)) > kOnsetLevel) return i;
    }
  }
  return -1;
}

// Magnitude in dB of the Hann-windowed left channel at one frequency.
double MagnitudeDb(const std::vector<float>& samples, int32_t begin, int32_t end, double hz) {
  const int32_t n = end - begin;
  // One term of a Fourier transform at a freely chosen frequency: phase turns by step per sample
  // instead of being computed anew. The sum is not scaled by n, as PeakHz only compares magnitudes
  // over the same range.
  const std::complex<double> step = std::polar(1.0, -2.0 * kPi * hz / AudioWorkload::kSampleRate);
  std::complex<double> phase = 1.0;
  std::complex<double> sum = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (n - 1));
    sum += phase * (window * Sample(samples, begin + i, 0));
    phase *= step;
  }
  return 20.0 * std::log10(std::max(std::abs(sum), 1e-12));
}

// The spectral peak within a semitone of the expected frequency, found on a one-cent grid and
// placed between grid points by a parabola through the three highest; 0 when the peak lies on
// the edge of the search (the note is further away than that).
double PeakHz(const std::vector<float>& samples, int32_t begin, int32_t end, double expectedHz) {
  std::vector<double> db;
  for (int cents = -kSearchCents; cents <= kSearchCents; ++cents) {
    db.push_back(MagnitudeDb(samples, begin, end, expectedHz * std::exp2(cents / 1200.0)));
  }
  const size_t k = static_cast<size_t>(std::max_element(db.begin(), db.end()) - db.begin());
  if (k == 0 || k + 1 == db.size()) return 0.0;
  const double curve = db[k - 1] - 2.0 * db[k] + db[k + 1];
  // Neighbours of -1 and -3 dB around a peak of 0 give a curve of -4 and an offset of -0.25,
  // towards the louder side. A flat top keeps the grid point.
  const double offset = curve < 0.0 ? 0.5 * (db[k - 1] - db[k + 1]) / curve : 0.0;
  const double cents = static_cast<double>(k) - kSearchCents + offset;
  return expectedHz * std::exp2(cents / 1200.0);
}

}  // namespace

const char* AudioFeatures::Problem(const std::vector<float>& samples) {
  if (samples.size() != static_cast<size_t>(AudioWorkload::Frames()) * kChannels) {
    return "its length is not the workload's";
  }
  for (float x : samples) {
    if (!std::isfinite(x)) return "it holds samples that are not finite";
  }
  return "";
}

AudioFeatures AudioFeatures::Measure(const std::vector<float>& samples) {
  AudioFeatures features;
  for (const AudioWorkload::Phrase& phrase : AudioWorkload::Phrases()) {
    const int32_t end = phrase.start + phrase.length;
    PhraseFeatures f;
    for (int c = 0; c < kChannels; ++c) f.levelDb[c] = LevelDb(samples, phrase.start, end, c);
    // Searched from the beginning of the part, not from the note-on, so that sound during the lead
    // shows as an early onset.
    f.onset = Onset(samples, phrase.begin, end);
    if (phrase.heldSaw) {
      f.pitchHz = PeakHz(samples, phrase.start + kPitchSettle, end, NoteHz(phrase.notes[0]));
    }
    features.phrases.push_back(f);
  }
  return features;
}

double AudioFeatures::NoteHz(int note) { return 440.0 * std::exp2((note - 81) / 12.0); }

}  // namespace zelk
