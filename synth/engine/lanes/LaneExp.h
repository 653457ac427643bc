#pragma once

#include <cstdint>
#include <cstring>

#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

namespace LaneMath {

// e^x in four lanes, within 2 ulp of the exact value for |x| <= 700 (beyond that x is held at
// +-700: the effects' sweeps only reach that at absurd sample rates, where e^-700 and e^x are
// both zero beside 1). x = k ln 2 + r with |r| <= ln 2 / 2, e^r from its Taylor series to degree
// 13 (remainder below 5e-18), 2^k written into the exponent. The same operations on every
// target, so every build of a kernel computes the same bits.
ZELK_LANE_INLINE Double Exp(Double x) {
  constexpr double kLog2e = 1.4426950408889634;
  // ln 2 in two parts: k times the first is exact for |k| < 2^21.
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  // Adding 1.5 * 2^52 rounds to an integer held in the low bits of the mantissa.
  constexpr double kShifter = 6755399441055744.0;
  x = Clamp(x, -700.0, 700.0);
  const Double shifted = x * kLog2e + kShifter;
  const Double k = shifted - kShifter;
  const Double r = (x - k * kLn2High) - k * kLn2Low;
  // The series in Estrin's order: pairs of terms, then pairs of pairs, so its chain of
  // dependent operations is five multiplications and additions deep instead of thirteen.
  const Double r2 = r * r;
  const Double r4 = r2 * r2;
  const Double r8 = r4 * r4;
  const Double q0 = 1.0 + r;
  const Double q1 = 0.5 + r * (1.0 / 6.0);
  const Double q2 = (1.0 / 24.0) + r * (1.0 / 120.0);
  const Double q3 = (1.0 / 720.0) + r * (1.0 / 5040.0);
  const Double q4 = (1.0 / 40320.0) + r * (1.0 / 362880.0);
  const Double q5 = (1.0 / 3628800.0) + r * (1.0 / 39916800.0);
  const Double q6 = (1.0 / 479001600.0) + r * (1.0 / 6227020800.0);
  const Double s0 = q0 + r2 * q1;
  const Double s1 = q2 + r2 * q3;
  const Double s2 = q4 + r2 * q5;
  const Double t0 = s0 + r4 * s1;
  const Double t1 = s2 + r4 * q6;
  const Double p = t0 + r8 * t1;
  // The low 12 bits of the shifted mantissa are k modulo 4096; shifted into the exponent field
  // and biased, they are 2^k for the k that |x| <= 700 gives.
#ifdef ZELK_SCALAR_LANES
  Double scale;
  for (int lane = 0; lane < kWidth; ++lane) {
    std::uint64_t bits = 0;
    const double s = shifted[lane];
    std::memcpy(&bits, &s, sizeof bits);
    bits = (bits << 52) + (std::uint64_t{1023} << 52);
    std::memcpy(&scale[lane], &bits, sizeof bits);
  }
#else
  using Bits = std::uint64_t __attribute__((vector_size(32)));
  const Bits bits = (reinterpret_cast<Bits>(shifted) << 52) + (std::uint64_t{1023} << 52);
  const Double scale = reinterpret_cast<Double>(bits);
#endif
  return p * scale;
}

}  // namespace LaneMath

}  // namespace zelk::engine
