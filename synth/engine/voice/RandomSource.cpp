/*
 * Seeds one generator from the clock and a process-wide counter, and shapes its output into
 * uniform and Gaussian values. Gaussians arise in pairs, and CachedGaussian holds the second of
 * each for its next call.
 */
#include "synth/engine/voice/RandomSource.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace zelk::engine {

namespace {

// Atomic, so sources built at once on several threads take different counts; with equal clock
// readings that alone makes their seeds differ.
std::atomic<std::uint32_t> gSeedCounter{0};

// Folds the bytes of a value, least significant first, as a = a * 257 + byte.
std::uint32_t FoldBytes(std::uint64_t value, int byteCount) {
  std::uint32_t a = 0;
  for (int i = 0; i < byteCount; ++i)
    a = a * 257u + static_cast<std::uint32_t>((value >> (8 * i)) & 0xFF);
  return a;
}

std::uint32_t ClockSeed() {
  const auto seconds = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::time(nullptr)));
  const auto ticks = static_cast<std::uint32_t>(std::clock());
  const std::uint32_t a = FoldBytes(seconds, 8);
  const std::uint32_t b = FoldBytes(ticks, 4);
  return (a + gSeedCounter.fetch_add(1)) ^ b;
}

}  // namespace

RandomSource::RandomSource() : mGenerator(ClockSeed()) {}

void RandomSource::Seed(std::uint32_t seed) {
  mGenerator.seed(seed);
  // A value held from the old sequence would otherwise come out first and shift every later pair.
  mHolding = false;
  mHeldGaussian = 0.0;
}

double RandomSource::Uniform() {
  return 2.0 * static_cast<double>(mGenerator()) / 4294967295.0 - 1.0;
}

void RandomSource::GaussianPair(double& first, double& second) {
  double u, v, s;
  // Points outside the unit circle are redrawn. s cannot be 0, which would break the logarithm:
  // Uniform never returns exactly 0, because its divisor is odd.
  do {
    u = Uniform();
    v = Uniform();
    s = u * u + v * v;
  } while (s >= 1.0);
  const double f = std::sqrt(-2.0 * std::log(s) / s);
  first = f * u;
  second = f * v;
}

double RandomSource::CachedGaussian() {
  if (mHolding) {
    mHolding = false;
    return mHeldGaussian;
  }
  double first;
  GaussianPair(first, mHeldGaussian);
  mHolding = true;
  return first;
}

}  // namespace zelk::engine
