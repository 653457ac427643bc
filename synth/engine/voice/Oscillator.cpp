#include "synth/engine/voice/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

Oscillator::Oscillator(const WaveTableBank& bank, RandomSource& random)
    : mBank(bank),
      mRandom(random),
      mTable(bank.TableForNote(0)),
      mLevelDrift(random),
      mWidthDrift(random),
      mBendDrift(random),
      mPitchDrift(random) {}

void Oscillator::SetPitch(double pitch, double sampleRate, double driftRateHz) {
  const double ratio = std::pow(2.0, (pitch - 81.0) / 12.0);
  mBaseIncrement = mIncrement = 440.0 * ratio / sampleRate;
  const int note = static_cast<int>(12.0 * std::log2(ratio) + 81.0);
  mTable = mBank.TableForNote(std::clamp(note, 0, WaveTableBank::kNoteCount - 1));
  // The drifts advance once per cycle, so their rate is per cycle of this oscillator.
  const double driftRate = driftRateHz / (sampleRate * mBaseIncrement);
  for (DriftGenerator* drift : {&mLevelDrift, &mWidthDrift, &mBendDrift, &mPitchDrift}) {
    drift->SetRate(driftRate);
  }
}

void Oscillator::SetDriftRateSpread(double spread) {
  for (DriftGenerator* drift : {&mLevelDrift, &mWidthDrift, &mBendDrift, &mPitchDrift}) {
    drift->SetRateSpread(spread);
  }
}

void Oscillator::Wrap(double& phase, double baseLevel, double baseWidth,
                      const DriftDepths& depths) {
  mLevel = baseLevel + mLevelDrift.Next() * depths.level;
  mWidth = std::clamp(baseWidth + mWidthDrift.Next() * depths.width, 0.0, 1.0);
  mBend = std::clamp(0.125 + mBendDrift.Next() * depths.bend, -0.25, 0.25);
  mIncrement = std::max(mBaseIncrement * (1.0 + mPitchDrift.Next() * depths.pitch), 0.0001);
  phase -= 1.0;
  // A step of more than a whole cycle (extreme pitch at a low sample rate) must still leave the
  // phase inside the table.
  if (phase > 1.0) phase -= std::floor(phase);
}

}  // namespace zelk::engine
