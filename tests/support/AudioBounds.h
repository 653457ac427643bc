#pragma once

#include <cmath>

namespace zelk {

// What any block the plug-in renders must satisfy: every sample a finite number within the
// output limiter's ceiling (-0.1 dB).
inline constexpr double kLimiterCeiling = 0.98855309465694;

// Index of the first sample that is not finite or lies beyond the ceiling; -1 when none does.
// Float samples are compared with the ceiling rounded to float, which is what the conversion
// of a sample at the ceiling gives.
template <typename Sample>
int FirstSampleOutOfBounds(const Sample* samples, int n) {
  const Sample ceiling = static_cast<Sample>(kLimiterCeiling);
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(samples[i]) || std::fabs(samples[i]) > ceiling) return i;
  }
  return -1;
}

}  // namespace zelk
