/*
 * Compiles the engine's vector loops for each instruction set and routes calls to the copy asked
 * for. The same .inc kernels are included inside LanesBaseline and, where ZELK_LANES_AVX2 is
 * defined, inside LanesAvx2. An unqualified call to a helper such as Gather finds LaneMath's
 * generic form in the first and the intrinsic one in the second, so the intrinsic helpers must be
 * declared before the includes. Best picks a set at run time, and the Run functions pass theirs to
 * Dispatch, which hands the matching kernel types to their lambda.
 */
#include "synth/engine/lanes/LaneKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "synth/engine/effects/Chorus.h"
#include "synth/engine/effects/Phaser.h"
#include "synth/engine/lanes/GroupLanes.h"
#include "synth/engine/lanes/LaneExp.h"
#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/voice/Portamento.h"
#include "synth/engine/lanes/VoiceLanes.h"

#ifdef ZELK_LANES_AVX2
#include <immintrin.h>
#endif

namespace zelk::engine {

using namespace LaneMath;

namespace LanesBaseline {
#include "synth/engine/lanes/LfoLanes.inc"
#include "synth/engine/lanes/VoiceLanesKernel.inc"
#include "synth/engine/lanes/ChorusKernel.inc"
#include "synth/engine/lanes/PhaserKernel.inc"
}  // namespace LanesBaseline

#ifdef ZELK_LANES_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")
namespace LanesAvx2 {

// Single instructions for what LaneMath's generic forms do in several (these hide them).
[[gnu::always_inline]] inline Float Gather(const float* table, Int index) {
  return reinterpret_cast<Float>(_mm_i32gather_ps(table, reinterpret_cast<__m128i>(index), 4));
}
[[gnu::always_inline]] inline Double Gather(const double* table, Int index) {
  // The masked form with a zero source: the plain one trips a false uninitialised warning.
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  // Every mask lane has its sign bit set, so all four elements are loaded; the index counts
  // doubles, hence the scale of 8 bytes.
  return reinterpret_cast<Double>(_mm256_mask_i32gather_pd(
      _mm256_setzero_pd(), table, reinterpret_cast<__m128i>(index), all, 8));
}
template <class Pair>
[[gnu::always_inline]] inline void GatherPairs(const Pair* pairs, Int index, Int& offset,
                                               Float& scale) {
  // Both gathers step 8 bytes per index, one int and one float, so pairs of another size would be
  // read from the wrong places.
  static_assert(sizeof(Pair) == 8);
  const __m128i i = reinterpret_cast<__m128i>(index);
  offset = reinterpret_cast<Int>(_mm_i32gather_epi32(&pairs->offset, i, 8));
  scale = reinterpret_cast<Float>(_mm_i32gather_ps(&pairs->scale, i, 8));
}
[[gnu::always_inline]] inline Double ToDouble(Int x) {
  return reinterpret_cast<Double>(_mm256_cvtepi32_pd(reinterpret_cast<__m128i>(x)));
}
[[gnu::always_inline]] inline Double ToDouble(Float x) {
  return reinterpret_cast<Double>(_mm256_cvtps_pd(reinterpret_cast<__m128>(x)));
}
[[gnu::always_inline]] inline Double WithLaneSums(double x, double y, Double a, Double b) {
  // (a0 + a1, b0 + b1, a2 + a3, b2 + b3), then the halves added, beside (x, y).
  const __m256d pairs = _mm256_hadd_pd(reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b));
  // Adds (v0 + v1) + (v2 + v3) like LaneMath's form; another order could round differently and the
  // two sets' results would part.
  const __m128d sums = _mm_add_pd(_mm256_castpd256_pd128(pairs), _mm256_extractf128_pd(pairs, 1));
  return reinterpret_cast<Double>(
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_set_pd(y, x)), sums, 1));
}
[[gnu::always_inline]] inline void StoreMix(Double s, double scale, double* first, double* second) {
  const __m256d v = reinterpret_cast<__m256d>(s);
  // The avx2 target does not by itself bring fused multiply-add, so product and sum round
  // separately as in the generic form.
  const __m128d mix = _mm_add_pd(_mm256_castpd256_pd128(v),
                                 _mm_mul_pd(_mm_set1_pd(scale), _mm256_extractf128_pd(v, 1)));
  _mm_storel_pd(first, mix);
  _mm_storeh_pd(second, mix);
}
[[gnu::always_inline]] inline bool Any(Mask m) {
  // A true lane is all ones, so its sign bit alone shows it in the four-bit result.
  return _mm256_movemask_pd(reinterpret_cast<__m256d>(m)) != 0;
}

// The exponential with its table read in one instruction.
[[gnu::always_inline]] inline Double ExpInRange(Double x) {
  const ExpParts parts = SplitExp(x);
  return parts.With(reinterpret_cast<Double>(
      _mm256_i64gather_pd(kExpFractions, reinterpret_cast<__m256i>(parts.j), 8)));
}
// The clamp comes first because ExpInRange has none of its own before its table read.
[[gnu::always_inline]] inline Double Exp(Double x) {
  return ExpInRange(Clamp(x, -kExpLimit, kExpLimit));
}

#include "synth/engine/lanes/LfoLanes.inc"
#include "synth/engine/lanes/VoiceLanesKernel.inc"
#include "synth/engine/lanes/ChorusKernel.inc"
#include "synth/engine/lanes/PhaserKernel.inc"

}  // namespace LanesAvx2
#pragma GCC pop_options
#endif

namespace LaneKernels {

Set Best() {
#ifdef ZELK_LANES_AVX2
  // Asked at run time, so one binary can serve processors with and without AVX2; a build without
  // the copies returns the baseline.
  if (__builtin_cpu_supports("avx2")) return Set::kAvx2;
#endif
  return Set::kBaseline;
}

namespace {

// Each instruction set's copies of the kernels, named alike so one switch picks them all.
struct BaselineKernels {
  using Voice = LanesBaseline::VoiceKernel;
  using Chorus = LanesBaseline::ChorusKernel;
  using Phaser = LanesBaseline::PhaserKernel;
};
#ifdef ZELK_LANES_AVX2
struct Avx2Kernels {
  using Voice = LanesAvx2::VoiceKernel;
  using Chorus = LanesAvx2::ChorusKernel;
  using Phaser = LanesAvx2::PhaserKernel;
};
#endif

// Calls run with the kernels of the set.
template <class Run>
void Dispatch(Set set, Run run) {
  switch (set) {
#ifdef ZELK_LANES_AVX2
    case Set::kAvx2:
      return run(Avx2Kernels{});
#endif
    // Takes kBaseline, and also kAvx2 in a build that has no such copies.
    default:
      return run(BaselineKernels{});
  }
}

}  // namespace

void RunVoices(Set set, VoiceLanes& lanes, int which, double* out, int frames,
               const VoiceSpan& span, const FilterCutoff& cutoff) {
  // The argument is an empty tag: only its type matters, and the lambda is compiled once for each
  // kernel struct Dispatch may pass.
  Dispatch(set, [&](auto kernels) {
    decltype(kernels)::Voice::Run(lanes, which, out, frames, span, cutoff);
  });
}

void RunChorus(Set set, Chorus& chorus, double* left, double* right, int frames) {
  Dispatch(set, [&](auto kernels) { decltype(kernels)::Chorus::Run(chorus, left, right, frames); });
}

void RunPhaser(Set set, Phaser& phaser, double* left, double* right, int frames) {
  Dispatch(set, [&](auto kernels) { decltype(kernels)::Phaser::Run(phaser, left, right, frames); });
}

}  // namespace LaneKernels

}  // namespace zelk::engine
