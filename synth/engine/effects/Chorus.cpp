#include "synth/engine/effects/Chorus.h"

#include <algorithm>

#include "synth/engine/modulation/Bezier.h"

namespace zelk::engine {

namespace {

std::array<float, Lfo::kTableSize> BuildWarped() {
  const Bezier warp{-1.0, 0.25, 1.0, -1.0, -0.25, 1.0};
  const float* triangle = Lfo::TriangleTable();
  std::array<float, Lfo::kTableSize> table{};
  for (int i = 0; i < Lfo::kTableSize; ++i)
    table[i] = static_cast<float>(warp.Evaluate(triangle[i]));
  return table;
}

}  // namespace

const float* Chorus::WarpedTable() {
  static const std::array<float, Lfo::kTableSize> table = BuildWarped();
  return table.data();
}

Chorus::Chorus()
    : mLfos{Lfo(WarpedTable()), Lfo(WarpedTable()), Lfo(WarpedTable()), Lfo(WarpedTable())} {
  mLeftDry.SetFrequency(880.0);
  mRightDry.SetFrequency(880.0);
  mLeftWet.SetFrequency(3400.0);
  mRightWet.SetFrequency(3400.0);
  DeriveRates();
  Prepare(44100.0);
}

void Chorus::Prepare(double sampleRate) {
  if (!(sampleRate > 0.0)) return;
  mSampleRate = sampleRate;
  for (Lfo& lfo : mLfos) lfo.Prepare(sampleRate);
  mLeftDry.Prepare(sampleRate);
  mRightDry.Prepare(sampleRate);
  mLeftWet.Prepare(sampleRate);
  mRightWet.Prepare(sampleRate);
  // Two slots at least, so an interpolated tap always has a neighbour at absurdly low rates.
  const int length = std::max(static_cast<int>(0.2 * sampleRate), 2);
  if (length != mLength) {
    // Each sample is kept twice, a line's length apart, so the taps read back without wrapping.
    mBuffer.assign(2 * static_cast<std::size_t>(length), 0.0);
    mLength = length;
    mSilent = true;
  }
  Reset();
}

void Chorus::Reset() {
  mDepth.Snap();
  mDelay.Set(mDelayMs * 0.001 * mSampleRate);
  // Every effect setting applied while the effect is off clears the line again: one that holds
  // only zeros already is left as it is.
  if (!mSilent) std::fill(mBuffer.begin(), mBuffer.end(), 0.0);
  mSilent = true;
  mWrite = 0;
}

void Chorus::SetRate(double baseRate) {
  if (baseRate == mBaseRate) return;
  mBaseRate = baseRate;
  DeriveRates();
}

void Chorus::SetSpread(double spread) {
  if (spread == mSpread) return;
  mSpread = spread;
  DeriveRates();
}

void Chorus::DeriveRates() {
  mLfos[0].SetRate(mBaseRate);
  mLfos[1].SetRate(mBaseRate * (1.0 + 0.33 * mSpread));
  mLfos[2].SetRate(mBaseRate * (1.0 + 0.67 * mSpread));
  mLfos[3].SetRate(mBaseRate * (1.0 + 1.33 * mSpread));
}

void Chorus::SetDelay(double milliseconds) {
  // Above 50 ms the modulated taps would run off the delay line; below 0 they would read ahead.
  const double ms = std::clamp(milliseconds, 0.0, 50.0);
  if (ms == mDelayMs) return;
  mDelayMs = ms;
  mDelay.SetTarget(ms * 0.001 * mSampleRate);
}

void Chorus::SetDepth(double depth) { mDepth.SetTarget(std::clamp(depth, 0.0, 1.0)); }

void Chorus::SetLevel(double level) {
  mWet = level;
  mInputGain = 1.0 / (level + 1.0);
}

void Chorus::SetStereo(bool stereo) { mStereo = stereo; }

void Chorus::ProcessBlock(double* left, double* right, int frames) {
  mSilent = false;
  LaneKernels::RunChorus(mSet, *this, left, right, frames);
}

}  // namespace zelk::engine
