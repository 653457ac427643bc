#pragma once

#include <cstdint>

namespace zelk::render {

// Peak and RMS level over every sample of every channel it is given.
class LevelMeter {
public:
  void Add(double sample) {
    const double magnitude = sample < 0 ? -sample : sample;
    if (magnitude > mPeak) mPeak = magnitude;
    mSumOfSquares += sample * sample;
    ++mCount;
  }
  double Peak() const { return mPeak; }
  double Rms() const;
  // 20 log10 of a level; minus infinity for silence.
  static double Decibels(double level);

private:
  double mPeak = 0;
  double mSumOfSquares = 0;
  int64_t mCount = 0;
};

}  // namespace zelk::render
