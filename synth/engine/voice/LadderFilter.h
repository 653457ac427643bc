#pragma once

#include <limits>

#include "synth/engine/core/StoredDouble.h"
#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

// Four-stage resonant nonlinear low-pass of the transistor-ladder family, run at the base rate
// with the output averaged over half a sample. The object holds what every voice's ladder
// shares, the resonance and the rate, and works out a ladder's coefficients from its cutoff,
// only on change. Each voice's coefficients and stages are the caller's (a voice's live in its
// lane group), so each value has one owner.
class LadderFilter {
public:
  // A ladder's coefficients and the cutoff they are for, for one voice (T = double) or for
  // voices side by side (T = LaneMath::Double). fc is the normalised cutoff after the
  // resonance's cap; the tuning is a function of it alone.
  template <class T>
  struct Tuning {
    T cutoffHz, fc, tune, resQuad;

    // One lane's, of voices side by side.
    Tuning<double> Lane(int lane) const {
      return {cutoffHz[lane], fc[lane], tune[lane], resQuad[lane]};
    }
    void SetLane(int lane, const Tuning<double>& t) {
      cutoffHz[lane] = t.cutoffHz, fc[lane] = t.fc, tune[lane] = t.tune, resQuad[lane] = t.resQuad;
    }
  };

  // The stage outputs and nonlinearities one step of the ladder carries to the next.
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
    // One lane's, of voices side by side.
    State<double> Lane(int lane) const {
      return {y1[lane],     y2[lane], y3[lane], y4[lane], previousY4[lane],
              output[lane], t1[lane], t2[lane], t3[lane]};
    }
    void SetLane(int lane, State<double> one) {
      Zip(one, [lane](T& wide, double& v) { wide[lane] = v; });
    }
  };

  void Prepare(double sampleRate) { mSampleRate = sampleRate; }
  // Returns whether the resonance changed, and with it the coefficients of every cutoff.
  bool SetResonance(double resonance) {
    if (resonance == mResonance) return false;
    mResonance = resonance;
    return true;
  }

  // The coefficients of a cutoff at this resonance and rate.
  Tuning<double> TuningFor(double cutoffHz) const {
    Tuning<double> t{0.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0};
    Retune(t, cutoffHz);
    return t;
  }
  // t worked out for cutoffHz from what it was: the tuning's exponential only where fc moves.
  void Retune(Tuning<double>& t, double cutoffHz) const;

  [[gnu::always_inline]] static double Process(State<double>& z, const Tuning<double>& t,
                                               double x) {
    return Step(z, x, t.tune, t.resQuad);
  }

  // One sample through the ladder with the given coefficients. Always inlined, so each copy of
  // the lane loop runs it with its own instruction set. T may also be GroupLanes, several
  // groups of lanes stepped operation by operation.
  template <class T>
  [[gnu::always_inline]] static T Step(State<T>& z, T x, T tune, T resQuad) {
    StepInto(z, x, tune, resQuad);
    return StepOut(z, tune);
  }

  // Step in two halves, the first two stages and the last two, for a caller that puts other
  // work between them: each half's chain of dependent operations then waits beside that work.
  template <class T>
  [[gnu::always_inline]] static void StepInto(State<T>& z, T x, T tune, T resQuad) {
    using LaneMath::Select;
    // A tiny input keeps the stages out of denormals when the voice feeds silence.
    x = Select(x == 0.0, T{} + 1e-10, x);
    const T u = x - resQuad * z.output;
    z.y1 += tune * (Saturate(u) - z.t1);
    z.t1 = Saturate(z.y1);
    z.y2 += tune * (z.t1 - z.t2);
    z.t2 = Saturate(z.y2);
  }
  template <class T>
  [[gnu::always_inline]] static T StepOut(State<T>& z, T tune) {
    z.y3 += tune * (z.t2 - z.t3);
    z.t3 = Saturate(z.y3);
    z.y4 += tune * (z.t3 - Saturate(z.y4));
    z.output = (z.y4 + z.previousY4) / 2.0;
    z.previousY4 = z.y4;
    return z.output;
  }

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

  double mResonance = 1.0;
  double mSampleRate = 44100.0;
};

}  // namespace zelk::engine
