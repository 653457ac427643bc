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
  // The last input, nudged: with the output, the state the small-signal form runs on.
  double Input() const { return mInput; }
  // For loops that run stages side by side and hand their state back as output and input.
  void SetState(double output, double input) {
    mOutput = output;
    mInput = input;
    mIntegrator = output - input;
  }

  // One sample of the recursion with the given gain, over double or LaneMath::Double: stages
  // side by side in lanes take the same operations as one stage alone.
  template <class T>
  [[gnu::always_inline]] static T Step(T gain, T x, T& integrator, T& output) {
    // A zero input is nudged off zero, as everywhere in the engine's filters (x + 1e-10 is
    // 1e-10 exactly where x is zero).
    const T b = Nudged(x);
    const T a = (b + output) * kScale;
    // Held where the saturator reaches -1: past that its rational form turns, runs into a pole
    // and then saturates with the wrong sign, and the stage runs away for good.
    const T g = LaneMath::Max(a * (a * (a + 3.0) + 6.0), -6.0);
    const T t = g / (g + 12.0);
    integrator += gain * t;
    output = integrator + b;
    return output;
  }

  // x, or 1e-10 where x is zero.
  template <class T>
  [[gnu::always_inline]] static T Nudged(T x) {
    return LaneMath::Select(x == 0.0, x + 1e-10, x);
  }

  // The recursion for signals of ordinary size (|b + y| <= kSmallSignal, so |a| <= 2.9e-4),
  // where the saturator's rational form equals its series a/2 - a^3/24 to a relative 1.1e-12.
  // With s = y - b' (y and b' the last output and nudged input) the next output is
  //   L y + (L b - b') + K (b + y)^3,  L = 1 + G scale / 2,  K = -G scale^3 / 24:
  // no division, and from b or y to the output a multiplication and two additions beside two
  // multiplications. The dropped terms (G a^4 / 48 a sample) settle in the integrator below
  // 2e-11 (a^4 / 24 scale). It leaves the state to the caller, who keeps the new output and
  // input once `sum`, b + y, is known to be in range on every lane; b must be nudged already.
  static constexpr double kSmallSignal = 16.0;
  template <class T>
  [[gnu::always_inline]] static T SmallLinear(T gain) {
    return 1.0 + gain * (kScale / 2.0);
  }
  template <class T>
  [[gnu::always_inline]] static T SmallCubic(T gain) {
    return gain * (kScale * kScale * kScale / -24.0);
  }
  template <class T>
  [[gnu::always_inline]] static T SmallStep(T linear, T cubic, T b, T input, T output, T& sum) {
    sum = b + output;
    return ((linear * b - input) + linear * output) + (cubic * sum) * (sum * sum);
  }

private:
  static constexpr double kScale = -1.77777778e-05;

  double Run(double gain, double x) {
    mInput = Nudged(x);
    return Step(gain, x, mIntegrator, mOutput);
  }

  void Recompute();

  double mFrequency = 5000.0;
  double mSampleRate = 44100.0;
  double mRateTerm = 0.0;       // -2 pi / sample rate
  double mFrequencyTerm = 0.0;  // -2 pi f / sample rate
  double mGain = 0.0;
  double mIntegrator = 0.0;
  double mOutput = 0.0;
  double mInput = 0.0;
};

}  // namespace zelk::engine
