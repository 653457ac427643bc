#pragma once

#include <algorithm>

// Four-stage resonant nonlinear low-pass of the transistor-ladder family, run at the base rate
// with the output averaged over half a sample. Coefficients are recomputed only on change.
class LadderFilter {
public:
  LadderFilter() { ComputeCoefficients(); }

  // Stores the rate, clears the state and recomputes.
  void SetSampleRate(double sampleRate);
  void SetCutoff(double cutoffHz) {
    if (cutoffHz == mCutoff) return;
    mCutoff = cutoffHz;
    ComputeCoefficients();
  }
  void SetResonance(double resonance) {
    if (resonance == mResonance) return;
    mResonance = resonance;
    ComputeCoefficients();
  }

  double Process(double x) {
    // A tiny input keeps the stages out of denormals when the voice feeds silence.
    if (x == 0.0) x = 1e-10;
    const double u = x - mResQuad * mOutput;
    mY1 += mTune * (Saturate(u) - mT1);
    mT1 = Saturate(mY1);
    mY2 += mTune * (mT1 - mT2);
    mT2 = Saturate(mY2);
    mY3 += mTune * (mT2 - mT3);
    mT3 = Saturate(mY3);
    mY4 += mTune * (mT3 - Saturate(mY4));
    mOutput = (mY4 + mPreviousY4) / 2.0;
    mPreviousY4 = mY4;
    return mOutput;
  }

private:
  // Rational approximation of tanh(a / 2) with a = 0.00005 * v, held at -1 where the rational
  // form would turn towards its pole (and beyond it saturate with the wrong sign).
  static double Saturate(double v) {
    const double a = 0.00005 * v;
    const double g = std::max(a * (a * (a + 3.0) + 6.0), -6.0);
    return g / (g + 12.0);
  }

  void ComputeCoefficients();

  double mCutoff = 1.0;
  double mResonance = 1.0;
  double mSampleRate = 44100.0;
  double mY1 = 0.0, mY2 = 0.0, mY3 = 0.0, mY4 = 0.0;
  double mPreviousY4 = 0.0;
  double mOutput = 0.0;
  double mT1 = 0.0, mT2 = 0.0, mT3 = 0.0;
  double mFc = 0.0;
  double mResQuad = 0.0;
  double mTune = 0.0;
};
