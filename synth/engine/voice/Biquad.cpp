#include "synth/engine/voice/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelk::engine {

namespace {

constexpr double kHighestFraction = 0.49;

}  // namespace

Biquad::Biquad(Kind kind) : mKind(kind) { ComputeCoefficients(); }

void Biquad::Prepare(double sampleRate) {
  mSampleRate = sampleRate;
  ComputeCoefficients();
  Reset();
}

void Biquad::ComputeCoefficients() {
  constexpr double kQ = 1.0 / std::numbers::sqrt2;
  // At or above half the sample rate the cookbook section turns unstable (a high-pass at
  // 18 kHz under a 32 kHz rate runs away): the frequency is held just below it.
  const double frequency = std::min(mFrequency, kHighestFraction * mSampleRate);
  const double w = 2.0 * std::numbers::pi * frequency / mSampleRate;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * kQ);
  const double d = 1.0 / (1.0 + alpha);
  if (mKind == kLowPass) {
    mB0 = mB2 = d * (1.0 - c) / 2.0;
    mB1 = d * (1.0 - c);
  } else {
    mB0 = mB2 = d * (1.0 + c) / 2.0;
    mB1 = -d * (1.0 + c);
  }
  mA1 = -2.0 * c * d;
  mA2 = (1.0 - alpha) * d;
}

}  // namespace zelk::engine
