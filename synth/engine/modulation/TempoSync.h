#pragma once

#include <cstdint>

namespace zelk::engine {

// Tempo-synced envelope retriggering: the period in samples for the chosen note length and
// the countdown to the next sync point, aligned to the host's song position.
class TempoSync {
public:
  // Beats of the "tempo sync beats" choice (0 = "off").
  static double Beats(int choice);

  // Period = trunc(samplesPerBeat * beats) when either flag is set, else 0; the countdown
  // restarts at the period.
  void Configure(double samplesPerBeat, int beatsChoice, bool syncFilter, bool syncOutput);
  void SetSamplesPerBeat(double samplesPerBeat);
  // The countdown becomes the distance from position - frames to the next multiple of the
  // period at or after it.
  void AlignToGrid(int64_t position, int frames);
  // Offset of the first sync point within the next `frames` samples (frames when there is
  // none); the countdown moves on by frames.
  int NextPoint(int frames);

  int Period() const { return mPeriod; }
  int Countdown() const { return mCountdown; }
  bool SyncFilter() const { return mSyncFilter; }
  bool SyncOutput() const { return mSyncOutput; }

private:
  void Recompute();

  double mSamplesPerBeat = 0.0;
  int mBeatsChoice = 0;
  bool mSyncFilter = false;
  bool mSyncOutput = false;
  int mPeriod = 0;
  int mCountdown = 0;
};

}  // namespace zelk::engine
