#include "tools/render/analysis/Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "synth/engine/voice/Fft.h"
#include "tools/render/analysis/SoundBuffer.h"

using zelk::engine::Fft;

namespace zelk::render {

Spectrogram::Spectrogram(const SoundBuffer& sound, int size, int hop) {
  const double sampleRate = sound.SampleRate();
  if (size < 16 || size > Fft::kMaxSize || (size & (size - 1)) != 0 || hop < 1 || sampleRate <= 0) {
    throw std::invalid_argument("spectrogram: bad frame size, hop or sample rate");
  }
  const auto length = static_cast<long>(sound.Frames());
  mFrames = static_cast<int>((length + hop - 1) / hop);
  mBins = size / 2 + 1;
  mBinHz = sampleRate / size;
  mHopSeconds = hop / sampleRate;
  mPower.assign(static_cast<std::size_t>(mFrames) * mBins, 0.0);

  std::vector<double> window(size);
  for (int i = 0; i < size; ++i) {
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / size);
  }
  // The window sums to size / 2, so a sine of amplitude a peaks at a * size / 4. Both
  // channels go through one transform, left as the real and right as the imaginary part, and
  // are told apart by the symmetry of real signals' spectra; each channel's power counts half.
  const double scale = 4.0 / size;
  const std::vector<float>& left = sound.Left();
  const std::vector<float>& right = sound.Right();
  // A sample that is not finite would spoil every frame it falls in; it counts as 0.
  const auto at = [length](const std::vector<float>& samples, long i) {
    return i >= 0 && i < length && std::isfinite(samples[i]) ? static_cast<double>(samples[i])
                                                             : 0.0;
  };
  std::vector<double> data(2 * static_cast<std::size_t>(size));
  for (int frame = 0; frame < mFrames; ++frame) {
    const long first = static_cast<long>(frame) * hop - size / 2;
    for (int i = 0; i < size; ++i) {
      data[2 * i] = at(left, first + i) * window[i];
      data[2 * i + 1] = at(right, first + i) * window[i];
    }
    Fft::Transform(data.data(), size, false);
    double* out = &mPower[static_cast<std::size_t>(frame) * mBins];
    for (int bin = 0; bin < mBins; ++bin) {
      const int mirror = (size - bin) % size;
      const double re = data[2 * bin], im = data[2 * bin + 1];
      const double mre = data[2 * mirror], mim = data[2 * mirror + 1];
      // Left = (X[k] + conj X[-k]) / 2, right = (X[k] - conj X[-k]) / 2i.
      const double lre = 0.5 * (re + mre), lim = 0.5 * (im - mim);
      const double rre = 0.5 * (im + mim), rim = 0.5 * (mre - re);
      out[bin] = 0.5 * scale * scale * (lre * lre + lim * lim + rre * rre + rim * rim);
    }
  }
}

double Spectrogram::Decibels(double power) {
  return power > 1e-20 ? std::max(10.0 * std::log10(power), -200.0) : -200.0;
}

int Spectrogram::SizeFor(double seconds, double sampleRate) {
  const double wanted = std::log2(std::max(seconds * sampleRate, 1.0));
  return std::clamp(1 << static_cast<int>(std::lround(wanted)), 16, Fft::kMaxSize);
}

}  // namespace zelk::render
