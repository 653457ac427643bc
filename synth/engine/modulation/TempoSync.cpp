#include "synth/engine/modulation/TempoSync.h"

#include <algorithm>

namespace zelk::engine {

double TempoSync::Beats(int choice) {
  static constexpr double kBeats[] = {
      0.0, 2.0, 1.5, 1.3333333333333333, 1.0, 0.75, 0.6666666666666666, 0.5, 0.3333333333333333,
      0.25};
  return kBeats[std::clamp(choice, 0, 9)];
}

void TempoSync::Configure(double samplesPerBeat, int beatsChoice, bool syncFilter,
                          bool syncOutput) {
  mSamplesPerBeat = samplesPerBeat;
  mBeatsChoice = beatsChoice;
  mSyncFilter = syncFilter;
  mSyncOutput = syncOutput;
  Recompute();
}

void TempoSync::SetSamplesPerBeat(double samplesPerBeat) {
  mSamplesPerBeat = samplesPerBeat;
  Recompute();
}

void TempoSync::Recompute() {
  const double period = (mSyncFilter || mSyncOutput) ? mSamplesPerBeat * Beats(mBeatsChoice) : 0.0;
  // A tempo too slow for an int period leaves sync off rather than overflowing.
  mPeriod = (period >= 1.0 && period < 2147483647.0) ? static_cast<int>(period) : 0;
  mCountdown = mPeriod;
}

void TempoSync::AlignToGrid(int64_t position, int frames) {
  if (mPeriod == 0) return;
  const int64_t start = position - frames;
  int64_t remainder = (start - 1) % mPeriod;  // towards minus infinity
  if (remainder < 0) remainder += mPeriod;
  mCountdown = static_cast<int>(mPeriod - (remainder + 1));
}

int TempoSync::NextPoint(int frames) {
  if (mPeriod == 0) return frames;
  const int first = mCountdown;
  // A period shorter than the block can pass more than once: keep the countdown inside it.
  mCountdown -= frames;
  if (mCountdown < 0) mCountdown = static_cast<int>(((mCountdown % mPeriod) + mPeriod) % mPeriod);
  return first;
}

}  // namespace zelk::engine
