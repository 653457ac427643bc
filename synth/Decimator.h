#pragma once

#include <vector>

namespace zelk::synth {

// Brings one channel rendered at a whole multiple of the host's rate back to the host's rate:
// a linear-phase low-pass (a Kaiser-windowed sinc) that keeps the audio band, 0 to 20 kHz or
// 0.45 of the host's rate if that is lower, and rejects by more than 100 dB everything that
// would fold into it, then keeps every factor-th sample. Its delay is a whole number of host
// samples, so the host can compensate it exactly.
class Decimator {
public:
  static constexpr double kStopBandDb = 110;  // designed for; the test holds at least 100

  // Designs the filter and clears its history; allocates, so not on the audio thread.
  void Prepare(int factor, double hostRate, int maxHostFrames);
  int DelayFrames() const { return mDelay; }
  const std::vector<double>& Taps() const { return mTaps; }

  // in holds frames * factor samples at the high rate; out receives frames samples.
  void ProcessBlock(const double* in, double* out, int frames);

private:
  int mFactor = 1;
  int mDelay = 0;
  std::vector<double> mTaps;
  std::vector<double> mLine;  // the last taps - 1 input samples, then the block being read
};

}  // namespace zelk::synth
