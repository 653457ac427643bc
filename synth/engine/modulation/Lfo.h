#pragma once

#include "synth/engine/core/TruncateIndex.h"

namespace zelk::engine {

// Low-frequency oscillator reading a shared 8192-entry float table with linear interpolation.
// The rate is the parameter's number: the oscillator cycles at half of it.
class Lfo {
public:
  static constexpr int kTableSize = 8192;

  // Triangle 0 -> +1 at a quarter cycle -> -1 at three quarters -> 0; built once per process.
  static const float* TriangleTable();

  // Modulation-wheel depth: scale 0 ignores the wheel, scale 1 lets the wheel set the depth.
  static double Depth(double wheel, double scale) { return 1.0 + (wheel - 1.0) * scale; }

  explicit Lfo(const float* table = TriangleTable());

  // Non-positive sample rates are ignored: they would make the increment meaningless.
  void Prepare(double sampleRate);
  // A rate of 0 also returns the phase to 0.
  void SetRate(double rate);

  double Next() {
    double x = mPhase + mIncrement;
    if (x >= 1.0) x -= 1.0;
    mPhase = x;
    return Read(x);
  }

  // Reads one step ahead of the phase shifted by offset (a phase, 0..1), leaving the phase alone.
  double ValueAtOffset(double offset) const {
    double x = mPhase + offset + mIncrement;
    x -= TruncateIndex(x);
    if (x < 0.0) x += 1.0;
    return Read(x);
  }

  double Phase() const { return mPhase; }
  const float* Table() const { return mTable; }
  // For loops that step several LFOs side by side and hand the phase back.
  void SetPhase(double phase) { mPhase = phase; }
  double Rate() const { return mRate; }
  double Increment() const { return mIncrement; }
  double SampleRate() const { return mSampleRate; }

private:
  // The mask keeps x = 1 (a wrapped value rounded up) on the table: it reads entry 0.
  double Read(double x) const {
    const double p = kTableSize * x;
    const int i = TruncateIndex(p);
    const double f = p - i;
    return mTable[i & (kTableSize - 1)] * (1.0 - f) + f * mTable[(i + 1) & (kTableSize - 1)];
  }

  const float* mTable;
  double mRate = 0.0;
  double mSampleRate = 44100.0;
  double mPhase = 0.0;
  double mIncrement = 0.0;
};

}  // namespace zelk::engine
