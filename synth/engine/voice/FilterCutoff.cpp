/*
 * Sets the two logarithms that Exponent interpolates between, so Prepare must precede Compute.
 */
#include "synth/engine/voice/FilterCutoff.h"

namespace zelk::engine {

void FilterCutoff::Prepare(double cutoffHz, double amount, double source) {
  mSource = source;
  mLogCutoff = std::log(cutoffHz);
  mLogModulated = std::log(cutoffHz + amount * kMaxHz);
}

}  // namespace zelk::engine
