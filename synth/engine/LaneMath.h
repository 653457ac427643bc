#pragma once

#include <cstdint>

// Four voices side by side. These are the compiler's generic vector types: each target lowers
// them to what it has (one AVX register, two SSE2 registers, or four x87 scalars), and every
// element operation is the IEEE operation the scalar code performs, so a lane computes the
// same bits as the plain per-voice code. Where a scalar formula is shared, it is written once as
// a template over double and LaneMath::Double, and Select/Max below are overloaded for both.
//
// Everything here is always inlined, so it takes the instruction set of the function it is
// inlined into and never passes a vector across a call.
namespace LaneMath {

constexpr int kWidth = 4;

using Double = double __attribute__((vector_size(32)));
using Float = float __attribute__((vector_size(16)));
using Int = std::int32_t __attribute__((vector_size(16)));
using Mask = std::int64_t __attribute__((vector_size(32)));  // a comparison of Doubles

#define ZELK_LANE_INLINE [[gnu::always_inline]] inline

ZELK_LANE_INLINE Double Splat(double x) { return Double{x, x, x, x}; }
ZELK_LANE_INLINE Int SplatInt(std::int32_t x) { return Int{x, x, x, x}; }

ZELK_LANE_INLINE Double Load(const double* p) { return *reinterpret_cast<const Double*>(p); }

// static_cast<int> of each lane (truncation towards zero).
ZELK_LANE_INLINE Int Truncate(Double x) { return __builtin_convertvector(x, Int); }
ZELK_LANE_INLINE Double ToDouble(Int x) { return __builtin_convertvector(x, Double); }
ZELK_LANE_INLINE Double ToDouble(Float x) { return __builtin_convertvector(x, Double); }
// A comparison of Ints widened to select Doubles.
ZELK_LANE_INLINE Mask Widen(Int mask) { return __builtin_convertvector(mask, Mask); }

ZELK_LANE_INLINE Double Select(Mask m, Double a, Double b) { return m ? a : b; }
ZELK_LANE_INLINE Int Select(Int m, Int a, Int b) { return m ? a : b; }
ZELK_LANE_INLINE double Select(bool m, double a, double b) { return m ? a : b; }

// std::max(a, b): b where a < b, else a (so a NaN in a is kept).
ZELK_LANE_INLINE Double Max(Double a, double b) { return Select(a < b, Splat(b), a); }
ZELK_LANE_INLINE double Max(double a, double b) { return a < b ? b : a; }
// std::clamp(x, lo, hi).
ZELK_LANE_INLINE Double Clamp(Double x, double lo, double hi) {
  return Select(x < lo, Splat(lo), Select(hi < x, Splat(hi), x));
}

ZELK_LANE_INLINE bool Any(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// table[index[l]] for each lane; the indices must lie inside the table.
ZELK_LANE_INLINE Float Gather(const float* table, Int index) {
  return Float{table[index[0]], table[index[1]], table[index[2]], table[index[3]]};
}

// The offset and the scale of four pairs, each record an int followed by a float.
template <class Pair>
ZELK_LANE_INLINE void GatherPairs(const Pair* pairs, Int index, Int& offset, Float& scale) {
  for (int lane = 0; lane < kWidth; ++lane) {
    offset[lane] = pairs[index[lane]].offset;
    scale[lane] = pairs[index[lane]].scale;
  }
}

}  // namespace LaneMath
