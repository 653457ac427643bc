/*
 * Runs a stereo chorus sample by sample in double precision. ProcessBlock scales both inputs,
 * stores their mean in a circular delay line and sums one interpolated Tap per LFO; that sum
 * passes a wet allpass stage and joins the dry signal from its own stage. The rate and level
 * setters take effect at the next sample, while delay and depth are ramp targets that move only as
 * ProcessBlock steps them.
 */
#include "tests/sound/engine/ChorusOracle.h"

#include <algorithm>

#include "synth/engine/core/TruncateIndex.h"

using zelk::engine::AllpassStage;
using zelk::engine::Chorus;
using zelk::engine::Lfo;
using zelk::engine::TruncateIndex;

namespace zelk {

ChorusOracle::ChorusOracle()
    : mLfos{Lfo(Chorus::WarpedTable()), Lfo(Chorus::WarpedTable()), Lfo(Chorus::WarpedTable()),
            Lfo(Chorus::WarpedTable())},
      mBuffer(static_cast<int>(0.2 * kSampleRate), 0.0) {
  for (AllpassStage* stage : {&mLeftDry, &mRightDry, &mLeftWet, &mRightWet}) {
    stage->Prepare(kSampleRate);
  }
  mLeftDry.SetFrequency(880.0);
  mRightDry.SetFrequency(880.0);
  mLeftWet.SetFrequency(3400.0);
  mRightWet.SetFrequency(3400.0);
  for (Lfo& lfo : mLfos) lfo.Prepare(kSampleRate);
  DeriveRates();
  mDelay.Set(12.5 * 0.001 * kSampleRate);
}

void ChorusOracle::SetRate(double baseRate) {
  mBaseRate = baseRate;
  DeriveRates();
}

void ChorusOracle::SetSpread(double spread) {
  mSpread = spread;
  DeriveRates();
}

void ChorusOracle::DeriveRates() {
  // The first voice keeps the base rate; a spread of 0.5 gives 1, 1.165, 1.335 and 1.665 times it.
  const double factors[Chorus::kVoices] = {1.0, 1.0 + 0.33 * mSpread, 1.0 + 0.67 * mSpread,
                                           1.0 + 1.33 * mSpread};
  for (int v = 0; v < Chorus::kVoices; ++v) mLfos[v].SetRate(mBaseRate * factors[v]);
}

void ChorusOracle::SetDelay(double milliseconds) {
  // 50 ms is 2205 samples, so a modulation factor of up to 2 reaches 4410, well inside the
  // 8820-sample line.
  mDelay.SetTarget(std::clamp(milliseconds, 0.0, 50.0) * 0.001 * kSampleRate);
}

void ChorusOracle::SetDepth(double depth) { mDepth.SetTarget(std::clamp(depth, 0.0, 1.0)); }

void ChorusOracle::SetLevel(double level) {
  mWet = level;
  mInputGain = 1.0 / (level + 1.0);
}

double ChorusOracle::Tap(double delay, double depth, double lfoValue) const {
  const int length = static_cast<int>(mBuffer.size());
  // A delay of 551.25 at depth 0 gives h = 551 and e = 0.25: three quarters of that slot plus a
  // quarter of the one written before it.
  const double d = delay * (depth * lfoValue + 1.0);
  const int h = TruncateIndex(d);
  const double e = d - h;
  int i = mWrite - h;
  if (i < 0) i += length;
  // The older neighbour of slot 0 is the last slot.
  const int before = (i == 0 ? length : i) - 1;
  return (1.0 - e) * mBuffer[i] + e * mBuffer[before];
}

void ChorusOracle::ProcessBlock(double* left, double* right, int frames) {
  for (int n = 0; n < frames; ++n) {
    const double l = left[n] * mInputGain;
    const double r = right[n] * mInputGain;
    // Written before the taps read, so a delay of 0 returns the current sample.
    mBuffer[mWrite] = (l + r) / 2.0;
    mDelay.Step();
    mDepth.Step();
    const double delay = mDelay.Current();
    const double depth = mDepth.Current();
    const double cl = mLeftDry.Process(l);
    const double cr = mRightDry.Process(r);
    double w = 0.0;
    for (int v = Chorus::kVoices - 1; v >= 0; --v) w += Tap(delay, depth, mLfos[v].Next());
    const double g = mLeftWet.Process(w);
    double h = g;
    if (mStereo) {
      double w2 = 0.0;
      // Runs after the left loop, whose Next() calls have already moved the LFOs to this sample.
      for (int v = Chorus::kVoices - 1; v >= 0; --v)
        w2 += Tap(delay, depth, mLfos[v].ValueAtOffset(0.25));
      h = mRightWet.Process(w2);
    }
    left[n] = cl + mWet * g;
    right[n] = cr + mWet * h;
    if (++mWrite == static_cast<int>(mBuffer.size())) mWrite = 0;
  }
}

}  // namespace zelk
