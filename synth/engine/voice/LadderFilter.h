#pragma once

#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

// Four-stage resonant nonlinear low-pass of the transistor-ladder family, run at the base rate
// with the output averaged over half a sample. Coefficients are recomputed only on change. The
// object holds the coefficients; the stages' state is the caller's (a voice's lives in its
// lane group), so one set of coefficients never stands beside a stale copy of the state.
class LadderFilter {
public:
  LadderFilter() { ComputeCoefficients(); }

  // Stores the rate and recomputes.
  void Prepare(double sampleRate);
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

  // The stage outputs and nonlinearities one step of the ladder carries to the next, for one
  // voice (T = double) or for voices side by side (T = LaneMath::Double).
  template <class T>
  struct State {
    T y1, y2, y3, y4;
    T previousY4;
    T output;
    T t1, t2, t3;

    // f(field, the same field of other) for every field.
    template <class U, class F>
    [[gnu::always_inline]] void Zip(State<U>& other, F f) {
      f(y1, other.y1), f(y2, other.y2), f(y3, other.y3), f(y4, other.y4);
      f(previousY4, other.previousY4), f(output, other.output);
      f(t1, other.t1), f(t2, other.t2), f(t3, other.t3);
    }
  };

  [[gnu::always_inline]] double Process(State<double>& z, double x) const {
    return Step(z, x, mTune, mResQuad);
  }

  // One sample through the ladder with the given coefficients. Always inlined, so each copy of
  // the lane loop runs it with its own instruction set. T may also be GroupLanes, several
  // groups of lanes stepped operation by operation.
  template <class T>
  [[gnu::always_inline]] static T Step(State<T>& z, T x, T tune, T resQuad) {
    using LaneMath::Select;
    // A tiny input keeps the stages out of denormals when the voice feeds silence.
    x = Select(x == 0.0, T{} + 1e-10, x);
    const T u = x - resQuad * z.output;
    z.y1 += tune * (Saturate(u) - z.t1);
    z.t1 = Saturate(z.y1);
    z.y2 += tune * (z.t1 - z.t2);
    z.t2 = Saturate(z.y2);
    z.y3 += tune * (z.t2 - z.t3);
    z.t3 = Saturate(z.y3);
    z.y4 += tune * (z.t3 - Saturate(z.y4));
    z.output = (z.y4 + z.previousY4) / 2.0;
    z.previousY4 = z.y4;
    return z.output;
  }

  double Cutoff() const { return mCutoff; }
  double Tune() const { return mTune; }
  double ResQuad() const { return mResQuad; }

private:
  // Rational approximation of tanh(a / 2) with a = 0.00005 * v, held at -1 where the rational
  // form would turn towards its pole (and beyond it saturate with the wrong sign).
  template <class T>
  [[gnu::always_inline]] static T Saturate(T v) {
    using LaneMath::Max;
    const T a = 0.00005 * v;
    const T g = Max(a * (a * (a + 3.0) + 6.0), -6.0);
    return g / (g + 12.0);
  }

  void ComputeCoefficients();

  double mCutoff = 1.0;
  double mResonance = 1.0;
  double mSampleRate = 44100.0;
  double mFc = 0.0;
  double mResQuad = 0.0;
  double mTune = 0.0;
};

}  // namespace zelk::engine
