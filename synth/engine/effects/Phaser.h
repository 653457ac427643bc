#pragma once

#include <array>

#include "synth/engine/effects/AllpassStage.h"
#include "synth/engine/lanes/LaneKernels.h"
#include "synth/engine/modulation/Lfo.h"

namespace zelk::engine {

namespace LanesAvx2 {
struct PhaserKernel;
}
namespace LanesBaseline {
struct PhaserKernel;
}

// Four swept all-pass stages per channel with feedback around stages 2 to 4. The sweep ratio
// exp(lfo * depth * ln 8) is clamped per stage so no break frequency leaves 10..18000 Hz; the
// right chain reads the same LFO a quarter cycle on.
class Phaser {
public:
  static constexpr int kStages = 4;
  static constexpr double kMaxFeedback = 0.99;

  Phaser();

  // Stages keep their state; the feedback memories are cleared.
  void Prepare(double sampleRate);
  // Clears the feedback memories; the stages keep their state.
  void Reset() { mLeftMemory = mRightMemory = 0.0; }
  void SetLfoRate(double rate);
  // Frequencies 1..3 tune stages 2..4 (stage 1 stays at 880 Hz), clamped to 10..18000 Hz;
  // other numbers are ignored.
  void SetFrequency(int number, double frequency);
  // At most kMaxFeedback: with a loop gain of 1 around the all-pass stages the phaser rings
  // on at full level after its input has ended.
  void SetFeedback(double feedback);
  void SetDepth(double depth);
  void SetLevel(double level);
  void SetStereo(bool stereo);

  // The stage gains for a run of samples first, four stages side by side, then the chains
  // (PhaserKernel.inc).
  void ProcessBlock(double* left, double* right, int frames);

  double Wet() const { return mWet; }
  double Dry() const { return mDry; }
  double Feedback() const { return mFeedback; }
  double DepthFactor() const { return mDepthFactor; }
  bool Stereo() const { return mStereo; }
  double LowerLimit(int position) const { return mLower[position]; }
  double UpperLimit(int position) const { return mUpper[position]; }
  double StageFrequency(int position) const { return mLeft[position].Frequency(); }

private:
  // The loop, compiled once for each instruction set (LaneKernels.cpp).
  friend struct LanesAvx2::PhaserKernel;
  friend struct LanesBaseline::PhaserKernel;

  void SetStage(int position, double frequency);

  Lfo mLfo;
  std::array<AllpassStage, kStages> mLeft;
  std::array<AllpassStage, kStages> mRight;
  std::array<double, kStages> mLower{};
  std::array<double, kStages> mUpper{};
  double mWet = 1.0;
  double mDry = 0.0;
  double mFeedback = 0.7;
  double mLeftMemory = 0.0;
  double mRightMemory = 0.0;
  double mDepthFactor = 2.07944154167984;
  bool mStereo = true;
  const LaneKernels::Set mSet = LaneKernels::Best();
};

}  // namespace zelk::engine
