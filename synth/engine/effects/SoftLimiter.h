#pragma once

namespace zelk::engine {

// Limits a channel in place to -0.1 dB: samples within +-0.5 pass, larger ones bend along a
// quadratic Bezier that flattens at the ceiling, reached at +-2.
class SoftLimiter {
public:
  static constexpr double kCeiling = 0.98855309465694;  // -0.1 dB

  static double Apply(double x);
  // Returns the overload: how far the largest magnitude went past 0.5, limited to 0..1.
  static double ProcessBlock(double* samples, int frames);
};

}  // namespace zelk::engine
