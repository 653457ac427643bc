#pragma once

#include <algorithm>
#include <cmath>

#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

// First-order all-pass section y[n] = p x[n] - x[n-1] + p y[n-1], p = exp(-2 pi f / sr), built
// as an integrator with a gentle saturator that only bends very large signals.
class AllpassStage {
public:
  AllpassStage();

  // Keeps the integrator and output: a rate change does not click. Rates <= 0 are ignored.
  void Prepare(double sampleRate);
  void SetFrequency(double frequency);

  double Process(double x) { return Run(mGain, x); }

  // One sample with the break frequency multiplied by ratio.
  double ProcessModulated(double ratio, double x) {
    return Run(112500.0 * (1.0 - std::exp(mFrequencyTerm * ratio)), x);
  }

  double Frequency() const { return mFrequency; }
  double Gain() const { return mGain; }
  // -2 pi f / sample rate: the exponent of the gain's exponential at ratio 1.
  double FrequencyTerm() const { return mFrequencyTerm; }

  double Integrator() const { return mIntegrator; }
  double Output() const { return mOutput; }
  // For loops that run several stages side by side and hand their state back.
  void SetState(double integrator, double output) {
    mIntegrator = integrator;
    mOutput = output;
  }

  // One sample of the recursion with the given gain, over double or LaneMath::Double: stages
  // side by side in lanes take the same operations as one stage alone.
  template <class T>
  [[gnu::always_inline]] static T Step(T gain, T x, T& integrator, T& output) {
    // A zero input is nudged off zero, as everywhere in the engine's filters (x + 1e-10 is
    // 1e-10 exactly where x is zero).
    const T b = LaneMath::Select(x == 0.0, x + 1e-10, x);
    const T a = (b + output) * (-1.77777778e-05);
    // Held where the saturator reaches -1: past that its rational form turns, runs into a pole
    // and then saturates with the wrong sign, and the stage runs away for good.
    const T g = LaneMath::Max(a * (a * (a + 3.0) + 6.0), -6.0);
    const T t = g / (g + 12.0);
    integrator += gain * t;
    output = integrator + b;
    return output;
  }

private:
  double Run(double gain, double x) { return Step(gain, x, mIntegrator, mOutput); }

  void Recompute();

  double mFrequency = 5000.0;
  double mSampleRate = 44100.0;
  double mRateTerm = 0.0;       // -2 pi / sample rate
  double mFrequencyTerm = 0.0;  // -2 pi f / sample rate
  double mGain = 0.0;
  double mIntegrator = 0.0;
  double mOutput = 0.0;
};

}  // namespace zelk::engine
