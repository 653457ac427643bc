#pragma once

#include <cstdint>
#include <random>

namespace zelk::engine {

// The engine's random numbers: one MT19937 per engine instance, seeded from the clock so that
// instances created in the same second still differ.
class RandomSource {
public:
  RandomSource();

  // Restarts the sequence from a known seed; tests use it to make draws repeatable.
  void Seed(std::uint32_t seed);

  // Uniform in [-1, 1], both ends inclusive.
  double Uniform();
  // Two independent standard Gaussian values (Marsaglia polar method).
  void GaussianPair(double& first, double& second);
  // Hands out both values of each pair in turn: noise oscillators and unison detune share it.
  double CachedGaussian();

private:
  std::mt19937 mGenerator;
  double mHeldGaussian = 0.0;
  bool mHolding = false;
};

}  // namespace zelk::engine
