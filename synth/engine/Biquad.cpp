/*
 * Second-order low-pass or high-pass with Butterworth damping, whose coefficients follow from its
 * kind, frequency and sample rate.
 */
#include "synth/engine/Biquad.h"

#include <cmath>
#include <numbers>

Biquad::Biquad(Kind kind) : mKind(kind) { ComputeCoefficients(); }

void Biquad::SetSampleRate(double sampleRate) {
  mSampleRate = sampleRate;
  ComputeCoefficients();
  // The stored samples belong to the old rate, so filtering starts again from silence.
  mX1 = mX2 = mY1 = mY2 = 0.0;
}

void Biquad::ComputeCoefficients() {
  constexpr double kQ = 1.0 / std::numbers::sqrt2;
  const double w = 2.0 * std::numbers::pi * mFrequency / mSampleRate;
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
