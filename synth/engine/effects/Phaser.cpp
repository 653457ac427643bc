/*
 * Sweeps two chains of four all-pass stages with one LFO and mixes the result with the dry input.
 * Tuning a stage also stores the lowest and highest sweep ratio it may take, and the sample loop
 * clamps against these limits. Both chains are fed the mid signal, so the stereo width of the wet
 * part comes from the LFO offset alone.
 */
#include "synth/engine/effects/Phaser.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

namespace {

// An LFO value of 1 at full depth multiplies the break frequencies by 8, and -1 divides them by 8.
constexpr double kLn8 = 2.07944154167984;
constexpr double kLowest = 10.0;
constexpr double kHighest = 18000.0;

}  // namespace

Phaser::Phaser() {
  mLfo.SetRate(1.0);
  // Goes through SetStage because SetFrequency refuses position 0, which keeps this stage fixed
  // afterwards.
  SetStage(0, 880.0);
  SetStage(1, 3400.0);
  SetStage(2, 110.0);
  SetStage(3, 12000.0);
}

void Phaser::SetSampleRate(double sampleRate) {
  if (!(sampleRate > 0.0)) return;
  mLfo.SetSampleRate(sampleRate);
  for (int i = 0; i < kStages; ++i) {
    mLeft[i].SetSampleRate(sampleRate);
    mRight[i].SetSampleRate(sampleRate);
  }
  mLeftMemory = mRightMemory = 0.0;
}

void Phaser::SetLfoRate(double rate) { mLfo.SetRate(rate); }

void Phaser::SetFrequency(int number, double frequency) {
  // The number is also the array position, so the upper check keeps it inside the stage arrays.
  if (number < 1 || number >= kStages) return;
  SetStage(number, frequency);
}

void Phaser::SetStage(int position, double frequency) {
  const double f = std::clamp(frequency, kLowest, kHighest);
  mLeft[position].SetFrequency(f);
  mRight[position].SetFrequency(f);
  // Limits are ratios, not Hz: at 12000 Hz the upper one is 1.5, so a sweep ratio of 8 is held at
  // 1.5 and the stage stops at 18000 Hz.
  mLower[position] = kLowest / f;
  mUpper[position] = kHighest / f;
}

void Phaser::SetFeedback(double feedback) { mFeedback = std::min(feedback, kMaxFeedback); }

void Phaser::SetDepth(double depth) { mDepthFactor = depth * kLn8; }

void Phaser::SetLevel(double level) {
  mWet = level;
  // Wet and dry add up to 1: a level of 0.25 keeps 0.75 of the input.
  mDry = 1.0 - level;
}

void Phaser::SetStereo(bool stereo) { mStereo = stereo; }

void Phaser::Process(double* left, double* right, int frames) {
  if (mStereo)
    Run<true>(left, right, frames);
  else
    Run<false>(left, right, frames);
}

double Phaser::Chain(std::array<AllpassStage, kStages>& stages, double& memory, double ratio,
                     double input) {
  const double s1 = stages[0].ProcessModulated(std::clamp(ratio, mLower[0], mUpper[0]), input);
  // The memory still holds the last stage's output from the previous sample, and it enters after
  // stage 1, which therefore stays outside the loop.
  const double s2 =
      stages[1].ProcessModulated(std::clamp(ratio, mLower[1], mUpper[1]), s1 + mFeedback * memory);
  const double s3 = stages[2].ProcessModulated(std::clamp(ratio, mLower[2], mUpper[2]), s2);
  const double s4 = stages[3].ProcessModulated(std::clamp(ratio, mLower[3], mUpper[3]), s3);
  memory = s4;
  return s4;
}

// The stereo choice is fixed at compile time, so it is tested once per Process call and not for
// each sample.
template <bool kStereo>
void Phaser::Run(double* left, double* right, int frames) {
  for (int n = 0; n < frames; ++n) {
    const double l = left[n];
    const double r = right[n];
    const double mid = (l + r) / 2.0;
    // Next advances the LFO, once per sample in either mode; the right chain below only reads it
    // at an offset, so both channels keep the same rate.
    const double m = std::exp(mLfo.Next() * mDepthFactor);
    const double s4 = Chain(mLeft, mLeftMemory, m, mid);
    if constexpr (kStereo) {
      const double mr = std::exp(mLfo.ValueAtOffset(0.25) * mDepthFactor);
      const double t4 = Chain(mRight, mRightMemory, mr, mid);
      left[n] = mWet * s4 + mDry * l;
      right[n] = mWet * t4 + mDry * r;
    } else {
      left[n] = mWet * s4 + mDry * l;
      // The right chain does not run here and keeps its old state; both sides share the left
      // chain's wet signal but keep their own dry one.
      right[n] = mWet * s4 + mDry * r;
    }
  }
}

}  // namespace zelk::engine
