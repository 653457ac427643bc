/*
 * Derives RMS from the gathered sum of squares, 0 before the first sample, and decibels, where 0.5
 * gives about -6.02.
 */
#include "tools/render/host/LevelMeter.h"

#include <cmath>
#include <limits>

namespace zelk::render {

double LevelMeter::Rms() const {
  return mCount == 0 ? 0 : std::sqrt(mSumOfSquares / static_cast<double>(mCount));
}

double LevelMeter::Decibels(double level) {
  return level > 0 ? 20 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

}  // namespace zelk::render
