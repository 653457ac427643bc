// What one voice's sample costs at the least without changing a rendered bit: the chains of
// dependent operations that carry from one sample to the next, each alone, and the ladder's
// and the output stage's together. Nothing else a sample does (oscillators, envelopes, the
// cutoff) depends on the previous sample's result, so a processor could in principle hide it
// under these chains; the ladder's is the longest, and so bounds a voice's time from below.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "synth/engine/effects/OutputStage.h"
#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/voice/LadderFilter.h"

using zelk::engine::LadderFilter;
using zelk::engine::OutputStage;
namespace LaneMath = zelk::engine::LaneMath;

namespace zelk {

namespace {

constexpr int kFrames = 512;
// A ladder at about 1 kHz and the start-up sound's resonance, at 44.1 kHz.
constexpr double kTune = 5160.0;
constexpr double kResQuad = 2.9;

struct Input {
  Input() : x(kFrames), sum(kFrames) {
    for (int n = 0; n < kFrames; ++n) {
      x[n] = 0.5 * std::sin(n * 0.05) + 0.25 * std::sin(n * 0.31);
      sum[n] = 0.3 * x[n];
    }
  }
  std::vector<double> x, sum;
};

// One voice group's ladder step, as the voice kernel takes it, with one voice in its lanes.
#if defined(__x86_64__)
[[gnu::target("avx2")]]
#endif
__attribute__((noipa)) double
LadderBlock(LadderFilter::State<LaneMath::Double>& z, const Input& in) {
  const LaneMath::Double tune = LaneMath::Splat(kTune), resQuad = LaneMath::Splat(kResQuad);
  double total = 0.0;
  for (int n = 0; n < kFrames; ++n) {
    const LaneMath::Double x{in.x[n], 0.0, 0.0, 0.0};
    total += LadderFilter::Step(z, x, tune, resQuad)[0];
  }
  return total;
}

__attribute__((noipa)) double OutputBlock(OutputStage& stage, const Input& in) {
  double total = 0.0;
  for (int n = 0; n < kFrames; ++n) total += stage.Process<true>(in.sum[n], 0.8, 1.0);
  return total;
}

// The ladder's output through the output stage, sample by sample, as one voice renders.
#if defined(__x86_64__)
[[gnu::target("avx2")]]
#endif
__attribute__((noipa)) double
LadderAndOutputBlock(LadderFilter::State<LaneMath::Double>& z, OutputStage& stage,
                     const Input& in) {
  const LaneMath::Double tune = LaneMath::Splat(kTune), resQuad = LaneMath::Splat(kResQuad);
  double total = 0.0;
  for (int n = 0; n < kFrames; ++n) {
    const LaneMath::Double x{in.x[n], 0.0, 0.0, 0.0};
    const double y = LadderFilter::Step(z, x, tune, resQuad)[0];
    total += stage.Process<true>(0.3 * y, 0.8, 1.0);
  }
  return total;
}

void PerSample(benchmark::State& state) {
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OneVoiceLadder(benchmark::State& state) {
  const Input in;
  LadderFilter::State<LaneMath::Double> z{};
  for (auto _ : state) benchmark::DoNotOptimize(LadderBlock(z, in));
  PerSample(state);
}

void BM_OneVoiceOutputStage(benchmark::State& state) {
  const Input in;
  OutputStage stage;
  stage.SetHighPassFrequency(20.0);
  for (auto _ : state) benchmark::DoNotOptimize(OutputBlock(stage, in));
  PerSample(state);
}

void BM_OneVoiceLadderAndOutput(benchmark::State& state) {
  const Input in;
  LadderFilter::State<LaneMath::Double> z{};
  OutputStage stage;
  stage.SetHighPassFrequency(20.0);
  for (auto _ : state) benchmark::DoNotOptimize(LadderAndOutputBlock(z, stage, in));
  PerSample(state);
}

BENCHMARK(BM_OneVoiceLadder);
BENCHMARK(BM_OneVoiceOutputStage);
BENCHMARK(BM_OneVoiceLadderAndOutput);

}  // namespace

}  // namespace zelk
