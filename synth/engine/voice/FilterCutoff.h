#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "synth/ParamTable.h"
#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

// A voice's per-sample cutoff: the modulation m (filter envelope and LFO 1, mixed by the
// modulation source) moves the cutoff exponentially from C towards C + 18000 * amount, then the
// key tracking scales it. The logarithms are taken when the smoothed cutoff, its amount or the
// source moves (EngineState::FollowCutoff), not per sample.
class FilterCutoff {
public:
  static constexpr double kMinHz = kCutoffMinHz;
  static constexpr double kMaxHz = kCutoffMaxHz;

  // cutoffHz and amount are the smoothed "filter cutoff frequency" and "cutoff modulation
  // amount"; source is "cutoff modulation source (LFO/ADSR)" (0 all LFO, 1 all envelope).
  void Prepare(double cutoffHz, double amount, double source);

  // The LFO's share of the modulation for an LFO 1 value in [-1, 1], and its share while LFO 1
  // is idle.
  template <class T>
  [[gnu::always_inline]] T LfoPart(T lfoValue) const {
    return (1.0 - mSource) * 0.5 * (lfoValue + 1.0);
  }
  double IdleLfoPart() const { return (1.0 - mSource) * 0.5; }

  // The exponent and key tracking each of four voices' cutoffs was last worked out from, side
  // by side for the voice kernel to check a whole group at once. The exponent takes in the
  // logarithms of Prepare, so a held envelope keeps the cutoff until anything moves.
  struct Memo {
    LaneMath::Double exponent = LaneMath::Splat(std::numeric_limits<double>::quiet_NaN());
    LaneMath::Double keyTracking{};

    // Whether the lane's cutoff must be worked out anew for this exponent (as stored: on x87 a
    // value in a register may hold more bits and never match) and tracking; if so they are
    // remembered.
    bool Take(int lane, double storedExponent, double tracking) {
      if (storedExponent == exponent[lane] && tracking == keyTracking[lane]) return false;
      exponent[lane] = storedExponent;
      keyTracking[lane] = tracking;
      return true;
    }
  };

  // Cutoff in Hz, clamped to 10..18000.
  double Compute(double envelopeValue, double lfoPart, double keyTracking) const {
    return Clamped(Exponent(envelopeValue, lfoPart), keyTracking);
  }

  // The logarithm of the cutoff before key tracking, for one voice or voices side by side.
  // Like LfoPart, always inlined: each copy of the lane loop then computes it with its own
  // instruction set, and no vector is passed between code compiled for different ones.
  template <class T>
  [[gnu::always_inline]] T Exponent(T envelopeValue, T lfoPart) const {
    const T m = envelopeValue * mSource + lfoPart;
    return (1.0 - m) * mLogCutoff + m * mLogModulated;
  }
  static double Clamped(double exponent, double keyTracking) {
    return std::clamp(std::exp(exponent) * keyTracking, kMinHz, kMaxHz);
  }

private:
  double mSource = 0.0;
  double mLogCutoff = 0.0;
  double mLogModulated = 0.0;
};

}  // namespace zelk::engine
