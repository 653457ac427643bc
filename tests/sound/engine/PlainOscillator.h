#pragma once

#include "synth/engine/voice/DriftDepths.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/core/TruncateIndex.h"
#include "synth/engine/voice/WaveTableBank.h"

namespace zelk {

// One oscillator's saw and pulse worked out alone, on the engine's shared wavetables, and its
// phase step: the scalar arithmetic the voice lanes' kernel must give lane by lane. The phase is
// the caller's, as the lanes keep it apart from the oscillator.
struct PlainOscillator {
  static constexpr int kN = zelk::engine::WaveTableBank::kTableSize;

  // One sample of the saw or pulse at the given width (0..1), times the level.
  static double Wave(const zelk::engine::Oscillator& osc, double phase, OscShape shape,
                     double width) {
    return (shape == kShapeSaw ? Saw(osc, phase, width) : Pulse(osc, phase, width)) * osc.Level();
  }

  // Moves the phase by increment * multiplier + offset and finishes the cycle it completes.
  static void Advance(zelk::engine::Oscillator& osc, double& phase, double multiplier,
                      double offset, double baseLevel, double baseWidth,
                      const zelk::engine::DriftDepths& depths) {
    phase += osc.Increment() * multiplier + offset;
    osc.KeepInCycle(phase, baseLevel, baseWidth, depths);
  }

  static int Index(double phase) { return zelk::engine::TruncateIndex(phase * (kN - 1)); }

  static double Saw(const zelk::engine::Oscillator& osc, double phase, double width) {
    const zelk::engine::WaveTableBank::PulseWidthPair& pair =
        zelk::engine::WaveTableBank::Shared().PulseWidth(width);
    const int n = pair.offset;
    const float* v = osc.Table();
    const int i = Index(phase);
    // Rising segment over 1 - n/8192 of the cycle, falling over n/8192; the bend adds a bow of
    // height 2b to the rise and -2bw to the fall.
    if (i < kN - n) return pair.scale * (v[i] - v[i + n]) + osc.Bend() * v[(i * kN) / (kN - n)];
    // The fall's bow index is kN at its first sample, which wraps to entry 0.
    const int bow = (((kN - i) * kN) / n) & (kN - 1);
    return pair.scale * (v[i] - v[i + n - kN]) - 2.0 * osc.Bend() * width * v[bow];
  }

  static double NarrowSaw(const zelk::engine::Oscillator& osc, int j) {
    const float* v = osc.Table();
    if (j < kN - 4) {
      return (v[j] - v[j + 4]) * zelk::engine::Oscillator::kNarrowScale +
             osc.Bend() * v[zelk::engine::Oscillator::NarrowBowIndex(j)];
    }
    return (v[j] - v[j - (kN - 4)]) * zelk::engine::Oscillator::kNarrowScale;
  }

  static double Pulse(const zelk::engine::Oscillator& osc, double phase, double width) {
    const int m = zelk::engine::Oscillator::PulseDistance(width);
    const int i = Index(phase);
    return NarrowSaw(osc, (i + m) % kN) - NarrowSaw(osc, i);
  }
};

}  // namespace zelk
