// The least work 16 voices need per sample, four voices per vector (AVX2): per voice a pulse
// and a saw read from the shared wavetables (the narrow saws and the bows included) and
// advanced, the output envelope in a moving stage, and the ladder with its five rational
// saturations; with the cutoff moving, the filter envelope in a moving stage too, and the
// cutoff's and the tuning's exponentials and the ladder's coefficients on every sample. No
// smoothing, voice order, cycle re-draws, output stage or host plumbing: what the engine spends
// beyond this is overhead. Under callgrind, --toggle-collect=FloorRender* counts the kernel alone.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <array>
#include <cmath>

#include "synth/engine/lanes/LaneExp.h"
#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/modulation/EnvelopeCurve.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/LadderFilter.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/voice/WaveTableBank.h"

using zelk::engine::EnvelopeCurve;
using zelk::engine::FilterCutoff;
using zelk::engine::LadderFilter;
using zelk::engine::Oscillator;
using zelk::engine::WaveTableBank;

namespace zelk {

using namespace zelk::engine::LaneMath;

namespace {

constexpr int kVoices = 16;
constexpr int kGroups = kVoices / kWidth;
constexpr int kBlock = 512;
constexpr int kBlocks = 10 * 44100 / kBlock;
constexpr double kSampleRate = 44100.0;
constexpr int kN = WaveTableBank::kTableSize;
constexpr double kResonance = 0.4;

#define FLOOR_INLINE [[gnu::always_inline, gnu::target("avx2")]] inline

FLOOR_INLINE Float GatherFloat(const float* table, Int index) {
  return reinterpret_cast<Float>(_mm_i32gather_ps(table, reinterpret_cast<__m128i>(index), 4));
}
FLOOR_INLINE Double Widened(Float x) { return reinterpret_cast<Double>(_mm256_cvtps_pd(x)); }
FLOOR_INLINE Double Read(const float* table, Int index) {
  return Widened(GatherFloat(table, index));
}

// Four voices side by side.
struct FloorGroup {
  Double phase1, increment1, level1, bend1;
  Double phase2, increment2, level2, bend2, width2;
  Int distance1;  // the pulse's two narrow saws apart
  Int offset2;    // the saw's pulse-width pair
  Float scale2;
  Int table1, table2;  // offsets of each voice's tables in the bank
  Double ampPhase, ampRate, filterPhase, filterRate, peak;
  LadderFilter::State<Double> ladder{};
  Double tune, resQuad;
};

struct FloorSynth {
  FloorSynth() {
    const WaveTableBank& bank = WaveTableBank::Shared();
    cutoff.Prepare(800.0, 0.5, 1.0);
    LadderFilter ladder;
    ladder.Prepare(kSampleRate);
    ladder.SetResonance(kResonance);
    const LadderFilter::Tuning<double> held = ladder.TuningFor(800.0);
    for (int v = 0; v < kVoices; ++v) {
      FloorGroup& g = groups[v / kWidth];
      const int lane = v % kWidth;
      const int note = 40 + 2 * v;
      g.phase1[lane] = 0.1 * lane;
      g.increment1[lane] = 440.0 * std::exp2((note - 69) / 12.0) / kSampleRate;
      g.phase2[lane] = 0.3 * lane;
      g.increment2[lane] = g.increment1[lane] * 1.004;
      g.level1[lane] = g.level2[lane] = 0.5;
      g.bend1[lane] = g.bend2[lane] = 0.01;
      g.width2[lane] = 0.6;
      g.distance1[lane] = 512 + static_cast<int>(3584 * 0.3);
      const WaveTableBank::PulseWidthPair& pair = bank.PulseWidth(0.6);
      g.offset2[lane] = pair.offset;
      g.scale2[lane] = pair.scale;
      g.table1[lane] = g.table2[lane] = static_cast<int>(bank.TableForNote(note) - bank.Tables());
      // Stages long enough that every measured sample is in a moving one.
      g.ampPhase[lane] = g.filterPhase[lane] = 1.0;
      g.ampRate[lane] = 1.0 / (60.0 * kSampleRate);
      g.filterRate[lane] = 1.0 / (30.0 * kSampleRate);
      g.peak[lane] = 1.0;
      g.tune[lane] = held.tune;
      g.resQuad[lane] = held.resQuad;
    }
  }

  FilterCutoff cutoff;
  std::array<FloorGroup, kGroups> groups;
};

FLOOR_INLINE Double NarrowSaw(const float* tables, const FloorGroup& g, Int j) {
  const Int low = j < kN - 4;
  const Int second = (j + 4) & (kN - 1);
  const Int bow = Oscillator::NarrowBowIndex(j) & (kN - 1);
  const Double r =
      Widened(GatherFloat(tables, g.table1 + j) - GatherFloat(tables, g.table1 + second)) *
      Oscillator::kNarrowScale;
  return Select(Widen(low), r + g.bend1 * Read(tables, g.table1 + bow), r);
}

FLOOR_INLINE Double Pulse(const float* tables, const FloorGroup& g) {
  const Int i = Truncate(g.phase1 * (kN - 1));
  return NarrowSaw(tables, g, (i + g.distance1) & (kN - 1)) - NarrowSaw(tables, g, i);
}

FLOOR_INLINE Double Saw(const float* tables, const FloorGroup& g) {
  const Int i = Truncate(g.phase2 * (kN - 1));
  const Int n = g.offset2;
  const Int rising = i < kN - n;
  const Int second = (i + n) & (kN - 1);
  const Double numerator = ToDouble(Select(rising, i * kN, (kN - i) * kN));
  const Double divisor = ToDouble(Select(rising, kN - n, n));
  const Int bow = Truncate(numerator / divisor) & (kN - 1);
  const Double r = Widened(
      g.scale2 * (GatherFloat(tables, g.table2 + i) - GatherFloat(tables, g.table2 + second)));
  const Double b = Read(tables, g.table2 + bow);
  return Select(Widen(rising), r + g.bend2 * b, r - 2.0 * g.bend2 * g.width2 * b);
}

FLOOR_INLINE Double Advance(Double phase, Double increment) {
  const Double x = phase + increment;
  return Select(x >= 1.0, x - 1.0, x);
}

// The ladder's coefficients for cutoffs in Hz (its resonance fixed).
FLOOR_INLINE void Coefficients(FloorGroup& g, Double hz) {
  constexpr double kCap = kResonance < 0.25 ? 0.5 - kResonance : 0.25;
  Double fc = hz / kSampleRate;
  fc = Select(kCap < fc, Splat(kCap), fc);
  const Double f2 = 2.0 * fc;
  g.resQuad = 4.0 * kResonance * (-3.9364 * f2 * f2 + 1.8409 * f2 + 0.9968);
  const Double fcr = 1.873 * f2 * f2 * f2 + 0.4955 * f2 * f2 - 0.649 * f2 + 0.9988;
  g.tune = 40000.0 * (1.0 - Exp(-6.28318530717959 * fcr * fc));
}

}  // namespace

// Out of line so callgrind can count it alone.
template <bool kMovingCutoff>
[[gnu::noipa, gnu::target("avx2")]] void FloorRender(FloorSynth& synth, double* out, int frames) {
  const float* tables = WaveTableBank::Shared().Tables();
  [[maybe_unused]] const float* rising = EnvelopeCurve::Shared().Rising();
  const float* falling = EnvelopeCurve::Shared().Falling();
  [[maybe_unused]] const Double idle = Splat(synth.cutoff.IdleLfoPart());
  for (int n = 0; n < frames; ++n) {
    Double sum = Splat(0.0);
    for (FloorGroup& g : synth.groups) {
      const Double amp = Read(falling, Truncate(g.ampPhase * (EnvelopeCurve::kSize - 1))) * g.peak;
      g.ampPhase -= g.ampRate;
      if constexpr (kMovingCutoff) {
        const Double filter =
            Read(rising, Truncate(g.filterPhase * (EnvelopeCurve::kSize - 1))) * g.peak;
        g.filterPhase -= g.filterRate;
        Coefficients(g, Clamp(Exp(synth.cutoff.Exponent(filter, idle)), 10.0, 18000.0));
      }
      const Double x = Pulse(tables, g) * g.level1 + Saw(tables, g) * g.level2;
      g.phase1 = Advance(g.phase1, g.increment1);
      g.phase2 = Advance(g.phase2, g.increment2);
      sum += LadderFilter::Step(g.ladder, x, g.tune, g.resQuad) * amp;
    }
    out[n] = ((sum[0] + sum[1]) + sum[2]) + sum[3];
  }
}

namespace {

template <bool kMovingCutoff>
void Floor16Voices(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2")) {
    state.SkipWithError("the floor kernel needs AVX2");
    return;
  }
  FloorSynth synth;
  std::array<double, kBlock> out{};
  for (auto _ : state) {
    for (int b = 0; b < kBlocks; ++b) FloorRender<kMovingCutoff>(synth, out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["s_per_voice_sample"] = benchmark::Counter(
      static_cast<double>(kBlocks) * kBlock * kVoices * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Ten seconds at 44.1 kHz in 512-frame blocks, like the render benchmarks.
BENCHMARK(Floor16Voices<true>)->Name("Floor16Voices/moving")->Unit(benchmark::kMillisecond);
BENCHMARK(Floor16Voices<false>)->Name("Floor16Voices/static")->Unit(benchmark::kMillisecond);

}  // namespace zelk
