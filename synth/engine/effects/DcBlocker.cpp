/*
 * Derives the filter's pole from the sample rate and clears its state.
 */
#include "synth/engine/effects/DcBlocker.h"

#include <cmath>
#include <numbers>

namespace zelk::engine {

void DcBlocker::Prepare(double sampleRate) {
  mPole = std::exp(-2.0 * std::numbers::pi * kCutoffHz / sampleRate);
  Reset();
}

}  // namespace zelk::engine
