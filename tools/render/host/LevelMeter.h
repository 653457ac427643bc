#pragma once

#include <cstdint>

namespace zelk::render {

// Peak and RMS level over every sample of every channel it is given.
class LevelMeter {
 public:
  void Add(double sample) {
    const double magnitude = sample < 0 ? -sample : sample;
    if (magnitude > peak_) peak_ = magnitude;
    sumOfSquares_ += sample * sample;
    ++count_;
  }
  double Peak() const { return peak_; }
  double Rms() const;
  // 20 log10 of a level; minus infinity for silence.
  static double Decibels(double level);

 private:
  double peak_ = 0;
  double sumOfSquares_ = 0;
  int64_t count_ = 0;
};

}  // namespace zelk::render
