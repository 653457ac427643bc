/*
 * Runs a stereo signal through two chains of four all-pass stages swept by one LFO. The
 * constructor prepares the LFO and both chains and works out each stage's ratio limits;
 * ProcessBlock then filters the mid signal and mixes it with each channel's dry input in place.
 * LFO phase, stage state and feedback memories carry over between calls, so consecutive blocks
 * continue one signal.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/engine/effects/AllpassStage.h"
#include "synth/engine/modulation/Lfo.h"

namespace zelk {

// The phaser worked out sample by sample with the C library's exp for every sweep ratio and
// stage gain: what Phaser's kernel, with its own exponential and the gains worked out ahead,
// must give within -120 dBFS for the same settings.
class PhaserOracle {
public:
  static constexpr int kStages = 4;

  struct Settings {
    double sampleRate = 44100.0;
    double lfoRate = 1.0;
    std::array<double, kStages> frequencies{880.0, 3400.0, 110.0, 12000.0};
    double feedback = 0.7;
    double depth = 1.0;
    double level = 1.0;
    bool stereo = true;
  };

  explicit PhaserOracle(const Settings& s) : mSettings(s) {
    mLfo.Prepare(s.sampleRate);
    mLfo.SetRate(s.lfoRate);
    for (int i = 0; i < kStages; ++i) {
      const double f = std::clamp(s.frequencies[i], 10.0, 18000.0);
      for (auto* chain : {&mLeft, &mRight}) {
        (*chain)[i].Prepare(s.sampleRate);
        (*chain)[i].SetFrequency(f);
      }
      // Limits that keep f * ratio within 10 to 18000 Hz: a stage at 12000 Hz may rise only by
      // 1.5. Clamping f first keeps lower <= 1 <= upper, as std::clamp needs.
      mLower[i] = 10.0 / f;
      mUpper[i] = 18000.0 / f;
    }
  }

  void ProcessBlock(double* left, double* right, int frames) {
    // exp(2.0794) is 8, so at depth 1 the ratio sweeps from 1/8 to 8.
    const double depth = mSettings.depth * 2.07944154167984;
    const double wet = mSettings.level;
    const double dry = 1.0 - mSettings.level;
    for (int n = 0; n < frames; ++n) {
      const double mid = (left[n] + right[n]) / 2.0;
      // Next must run before ValueAtOffset, which reads a quarter cycle plus one increment past
      // the phase Next has just moved.
      const double s4 = Chain(mLeft, mLeftMemory, std::exp(mLfo.Next() * depth), mid);
      const double t4 = mSettings.stereo ? Chain(mRight, mRightMemory,
                                                 std::exp(mLfo.ValueAtOffset(0.25) * depth), mid)
                                         : s4;
      left[n] = wet * s4 + dry * left[n];
      right[n] = wet * t4 + dry * right[n];
    }
  }

private:
  double Chain(std::array<zelk::engine::AllpassStage, kStages>& stages, double& memory,
               double ratio, double input) {
    double x = input;
    for (int i = 0; i < kStages; ++i) {
      const double r = std::clamp(ratio, mLower[i], mUpper[i]);
      // Feedback enters at the second stage; memory still holds the last stage's output from the
      // previous sample.
      x = stages[i].ProcessModulated(r,
                                     i == 1 ? x + std::min(mSettings.feedback, 0.99) * memory : x);
    }
    memory = x;
    return x;
  }

  Settings mSettings;
  zelk::engine::Lfo mLfo;
  std::array<zelk::engine::AllpassStage, kStages> mLeft;
  std::array<zelk::engine::AllpassStage, kStages> mRight;
  std::array<double, kStages> mLower{};
  std::array<double, kStages> mUpper{};
  double mLeftMemory = 0.0;
  double mRightMemory = 0.0;
};

}  // namespace zelk
