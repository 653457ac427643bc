#pragma once

namespace zelk::engine {

// Second-order low- or high-pass section with fixed Q = 1/sqrt(2) (audio-cookbook coefficients).
// Coefficients are recomputed only when the frequency or the sample rate changes.
class Biquad {
public:
  enum Kind { kLowPass, kHighPass };

  explicit Biquad(Kind kind);

  // Stores the rate, recomputes the coefficients and clears the state.
  void Prepare(double sampleRate);
  // Clears the state.
  void Reset() { mX1 = mX2 = mY1 = mY2 = 0.0; }
  void SetFrequency(double frequency) {
    if (frequency == mFrequency) return;
    mFrequency = frequency;
    ComputeCoefficients();
  }
  double Frequency() const { return mFrequency; }

  double Process(double x) {
    double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    // Keep the recursion out of denormals with a tiny positive value rather than zero.
    if (y > -1e-10 && y < 1e-10) y = 1e-10;
    mX2 = mX1;
    mX1 = x;
    mY2 = mY1;
    mY1 = y;
    return y;
  }

private:
  void ComputeCoefficients();

  Kind mKind;
  double mSampleRate = 44100.0;
  double mFrequency = 1.0;
  double mA1 = 0.0, mA2 = 0.0, mB0 = 0.0, mB1 = 0.0, mB2 = 0.0;
  double mX1 = 0.0, mX2 = 0.0, mY1 = 0.0, mY2 = 0.0;
};

}  // namespace zelk::engine
