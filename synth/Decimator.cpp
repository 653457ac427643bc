#include "synth/Decimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelk::synth {

namespace {

constexpr double kAudioBandHz = 20000;
constexpr double kWidestBandShare = 0.45;

}  // namespace

void Decimator::Prepare(int factor, double hostRate, int maxHostFrames) {
  mFactor = std::max(factor, 1);
  // The band between the audio band's edge and its mirror at the host's rate folds only onto
  // itself; the filter's transition sits there, centred on the host's Nyquist frequency.
  const double pass = std::min(kAudioBandHz, kWidestBandShare * hostRate);
  const double transition = 2 * std::numbers::pi * (hostRate - 2 * pass) / (mFactor * hostRate);
  // Kaiser's estimates of the length and the window's shape for the rejection wanted.
  const double order = (kStopBandDb - 7.95) / (2.285 * transition);
  mDelay = std::max(1, static_cast<int>(std::ceil(order / (2.0 * mFactor))));
  const int half = mDelay * mFactor;
  const double beta = 0.1102 * (kStopBandDb - 8.7);
  const double cutoff = std::numbers::pi / mFactor;
  mTaps.assign(2 * half + 1, 0.0);
  double sum = 0;
  for (int k = -half; k <= half; ++k) {
    const double t = static_cast<double>(k) / half;
    const double window =
        std::cyl_bessel_i(0.0, beta * std::sqrt(1 - t * t)) / std::cyl_bessel_i(0.0, beta);
    const double sinc =
        k == 0 ? cutoff / std::numbers::pi : std::sin(cutoff * k) / (std::numbers::pi * k);
    mTaps[k + half] = sinc * window;
    sum += mTaps[k + half];
  }
  for (double& tap : mTaps) tap /= sum;
  mLine.assign(mTaps.size() - 1 + static_cast<std::size_t>(maxHostFrames) * mFactor, 0.0);
}

void Decimator::ProcessBlock(const double* in, double* out, int frames) {
  const std::size_t history = mTaps.size() - 1;
  const std::size_t count = static_cast<std::size_t>(frames) * mFactor;
  std::copy(in, in + count, mLine.begin() + static_cast<std::ptrdiff_t>(history));
  const std::size_t taps = mTaps.size();
  for (int j = 0; j < frames; ++j) {
    // Output j is centred on input (j - delay) * factor, the instant of host sample j - delay.
    const double* window = mLine.data() + history + static_cast<std::size_t>(j) * mFactor;
    double y = 0;
    for (std::size_t k = 0; k < taps; ++k) y += mTaps[k] * window[-static_cast<std::ptrdiff_t>(k)];
    out[j] = y;
  }
  std::copy(mLine.begin() + static_cast<std::ptrdiff_t>(count),
            mLine.begin() + static_cast<std::ptrdiff_t>(count + history), mLine.begin());
}

}  // namespace zelk::synth
