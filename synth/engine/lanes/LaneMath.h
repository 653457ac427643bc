#pragma once

#include <cstdint>

#include "synth/engine/lanes/ScalarLanes.h"
#include "synth/engine/core/StoredDouble.h"
#include "synth/engine/core/TruncateIndex.h"

namespace zelk::engine {

// Four voices side by side: the compiler's generic vector types, which vector targets lower to
// one AVX register or two SSE2 registers, or, on a target without vector registers, plain arrays
// whose operations are written out lane by lane (ScalarLanes.h). Every element operation is the
// IEEE operation the scalar code performs, so a lane computes the same bits as the plain
// per-voice code. Where a scalar formula is shared, it is written once as a template over double
// and LaneMath::Double, and Select/Max below are overloaded for both.
//
// Everything here is always inlined, so it takes the instruction set of the function it is
// inlined into and never passes a vector across a call.
namespace LaneMath {

constexpr int kWidth = 4;

#if defined(__i386__) && !defined(__SSE2__) && !defined(ZELK_SCALAR_LANES)
// No vector registers: the lanes are arrays (ScalarLanes.h). The build may ask for them on
// other targets too.
#define ZELK_SCALAR_LANES 1
#endif

#ifdef ZELK_SCALAR_LANES
using Double = ScalarLanes::Double;
using Float = ScalarLanes::Float;
using Int = ScalarLanes::Int;
using Mask = ScalarLanes::Mask;
#else
using Double = double __attribute__((vector_size(32)));
using Float = float __attribute__((vector_size(16)));
using Int = std::int32_t __attribute__((vector_size(16)));
using Mask = std::int64_t __attribute__((vector_size(32)));  // a comparison of Doubles
#endif

#define ZELK_LANE_INLINE [[gnu::always_inline]] inline

ZELK_LANE_INLINE Double Splat(double x) { return Double{x, x, x, x}; }
ZELK_LANE_INLINE Int SplatInt(std::int32_t x) { return Int{x, x, x, x}; }

#ifdef ZELK_SCALAR_LANES
ZELK_LANE_INLINE Double Load(const double* p) { return Double{p[0], p[1], p[2], p[3]}; }
ZELK_LANE_INLINE void Store(double* p, Double x) {
  for (int lane = 0; lane < kWidth; ++lane) p[lane] = x[lane];
}
// static_cast<int> of each lane, for lanes that are not negative.
ZELK_LANE_INLINE Int Truncate(Double x) {
  return Int{TruncateIndex(x[0]), TruncateIndex(x[1]), TruncateIndex(x[2]), TruncateIndex(x[3])};
}
template <class To, class From>
ZELK_LANE_INLINE To Convert(const From& x) {
  using T = decltype(To{}[0] + 0);
  return To{static_cast<T>(x[0]), static_cast<T>(x[1]), static_cast<T>(x[2]), static_cast<T>(x[3])};
}
ZELK_LANE_INLINE Double ToDouble(Int x) { return Convert<Double>(x); }
ZELK_LANE_INLINE Double ToDouble(Float x) { return Convert<Double>(x); }
ZELK_LANE_INLINE Mask Widen(Int mask) { return mask; }
template <class M, class T>
ZELK_LANE_INLINE T SelectLanes(const M& m, const T& a, const T& b) {
  return T{m[0] ? a[0] : b[0], m[1] ? a[1] : b[1], m[2] ? a[2] : b[2], m[3] ? a[3] : b[3]};
}
ZELK_LANE_INLINE Double Select(Mask m, Double a, Double b) { return SelectLanes(m, a, b); }
ZELK_LANE_INLINE Int Select(Mask m, Int a, Int b) { return SelectLanes(m, a, b); }
// The lanes as stored doubles (see StoredDouble): x87 registers carry more bits.
ZELK_LANE_INLINE Double Stored(Double x) {
  return Double{StoredDouble(x[0]), StoredDouble(x[1]), StoredDouble(x[2]), StoredDouble(x[3])};
}
ZELK_LANE_INLINE Double Abs(Double x) {
  return Double{__builtin_fabs(x[0]), __builtin_fabs(x[1]), __builtin_fabs(x[2]),
                __builtin_fabs(x[3])};
}
#else
ZELK_LANE_INLINE Double Load(const double* p) { return *reinterpret_cast<const Double*>(p); }
ZELK_LANE_INLINE void Store(double* p, Double x) { *reinterpret_cast<Double*>(p) = x; }
// static_cast<int> of each lane (truncation towards zero).
ZELK_LANE_INLINE Int Truncate(Double x) { return __builtin_convertvector(x, Int); }
ZELK_LANE_INLINE Double ToDouble(Int x) { return __builtin_convertvector(x, Double); }
ZELK_LANE_INLINE Double ToDouble(Float x) { return __builtin_convertvector(x, Double); }
// A comparison of Ints widened to select Doubles.
ZELK_LANE_INLINE Mask Widen(Int mask) { return __builtin_convertvector(mask, Mask); }

ZELK_LANE_INLINE Double Select(Mask m, Double a, Double b) { return m ? a : b; }
ZELK_LANE_INLINE Int Select(Int m, Int a, Int b) { return m ? a : b; }
ZELK_LANE_INLINE Double Stored(Double x) { return x; }
// The sign bits cleared.
ZELK_LANE_INLINE Double Abs(Double x) {
  return reinterpret_cast<Double>(reinterpret_cast<Mask>(x) & 0x7fffffffffffffff);
}
#endif
ZELK_LANE_INLINE double Select(bool m, double a, double b) { return m ? a : b; }
ZELK_LANE_INLINE int Truncate(double x) { return TruncateIndex(x); }
ZELK_LANE_INLINE double Abs(double x) { return __builtin_fabs(x); }

// std::max(a, b): b where a < b, else a (so a NaN in a is kept).
ZELK_LANE_INLINE Double Max(Double a, double b) { return Select(a < b, Splat(b), a); }
ZELK_LANE_INLINE double Max(double a, double b) { return a < b ? b : a; }
// std::clamp(x, lo, hi).
ZELK_LANE_INLINE Double Clamp(Double x, double lo, double hi) {
  return Select(x < lo, Splat(lo), Select(hi < x, Splat(hi), x));
}

ZELK_LANE_INLINE bool Any(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// {x, y, the sum of a's lanes, the sum of b's}, each sum as (v0 + v1) + (v2 + v3).
ZELK_LANE_INLINE Double WithLaneSums(double x, double y, Double a, Double b) {
  return Double{x, y, (a[0] + a[1]) + (a[2] + a[3]), (b[0] + b[1]) + (b[2] + b[3])};
}

// *first = s0 + scale s2, *second = s1 + scale s3.
ZELK_LANE_INLINE void StoreMix(Double s, double scale, double* first, double* second) {
  *first = s[0] + scale * s[2];
  *second = s[1] + scale * s[3];
}

// table[index[l]] for each lane; the indices must lie inside the table.
ZELK_LANE_INLINE Float Gather(const float* table, Int index) {
  return Float{table[index[0]], table[index[1]], table[index[2]], table[index[3]]};
}

ZELK_LANE_INLINE Double Gather(const double* table, Int index) {
  return Double{table[index[0]], table[index[1]], table[index[2]], table[index[3]]};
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

}  // namespace zelk::engine
