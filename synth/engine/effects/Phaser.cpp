/*
 * Turns parameter values into the numbers the phaser's loop reads and hands the loop itself to
 * LaneKernels. A stage's frequency is set for both channels together with its sweep limits, so
 * frequency changes go through SetStage.
 */
#include "synth/engine/effects/Phaser.h"

#include <algorithm>

#include "synth/ParamTable.h"

namespace zelk::engine {

namespace {

constexpr double kLn8 = 2.07944154167984;

}  // namespace

Phaser::Phaser() {
  mLfo.SetRate(1.0);
  SetStage(0, 880.0);
  SetStage(1, 3400.0);
  SetStage(2, 110.0);
  SetStage(3, 12000.0);
}

void Phaser::Prepare(double sampleRate) {
  // Written negated so that NaN is refused too.
  if (!(sampleRate > 0.0)) return;
  mLfo.Prepare(sampleRate);
  for (int i = 0; i < kStages; ++i) {
    mLeft[i].Prepare(sampleRate);
    mRight[i].Prepare(sampleRate);
  }
  Reset();
}

void Phaser::SetLfoRate(double rate) { mLfo.SetRate(rate); }

void Phaser::SetFrequency(int number, double frequency) {
  if (number < 1 || number >= kStages) return;
  SetStage(number, frequency);
}

void Phaser::SetStage(int position, double frequency) {
  // The clamp also keeps f above zero for the divisions below.
  const double f = std::clamp(frequency, kPhaserMinHz, kPhaserMaxHz);
  mLeft[position].SetFrequency(f);
  mRight[position].SetFrequency(f);
  // A stage at 1000 Hz gets sweep ratios from 0.01 to 18, which land on 10 and 18000 Hz.
  mLower[position] = kPhaserMinHz / f;
  mUpper[position] = kPhaserMaxHz / f;
}

void Phaser::SetFeedback(double feedback) { mFeedback = std::min(feedback, kMaxFeedback); }

void Phaser::SetDepth(double depth) { mDepthFactor = depth * kLn8; }

void Phaser::SetLevel(double level) {
  mWet = level;
  mDry = 1.0 - level;
}

void Phaser::SetStereo(bool stereo) { mStereo = stereo; }

void Phaser::ProcessBlock(double* left, double* right, int frames) {
  LaneKernels::RunPhaser(mSet, *this, left, right, frames);
}

}  // namespace zelk::engine
