/*
 * Builds the triangle table and keeps the phase increment at half the rate over the sample rate,
 * whichever of the two changes.
 */
#include "synth/engine/modulation/Lfo.h"

#include <array>

namespace zelk::engine {

namespace {

std::array<float, Lfo::kTableSize> BuildTriangle() {
  std::array<float, Lfo::kTableSize> table{};
  for (int i = 0; i < Lfo::kTableSize; ++i) {
    const double x = static_cast<double>(i) / Lfo::kTableSize;
    double v;
    // Entry 2048 has x = 0.25 and gives 4 * (0.5 - 0.25) = 1, the peak.
    if (x < 0.25)
      v = 4.0 * x;
    else if (x < 0.75)
      v = 4.0 * (0.5 - x);
    else
      v = 4.0 * (x - 1.0);
    table[i] = static_cast<float>(v);
  }
  return table;
}

}  // namespace

const float* Lfo::TriangleTable() {
  static const std::array<float, kTableSize> table = BuildTriangle();
  return table.data();
}

Lfo::Lfo(const float* table) : mTable(table) {}

void Lfo::Prepare(double sampleRate) {
  // Written negated so that NaN is rejected too.
  if (!(sampleRate > 0.0)) return;
  mSampleRate = sampleRate;
  mIncrement = mRate * 0.5 / mSampleRate;
}

void Lfo::SetRate(double rate) {
  if (rate == mRate) return;
  mRate = rate;
  mIncrement = rate * 0.5 / mSampleRate;
  // The increment is 0 here as well, so Next() stays on entry 0.
  if (rate == 0.0) mPhase = 0.0;
}

}  // namespace zelk::engine
