/*
 * Times a ladder filter sample together with the retuning before it, with cutoffs and input
 * tabulated ahead so their sines and exponentials stay out of the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "synth/engine/voice/LadderFilter.h"

using zelk::engine::LadderFilter;

namespace zelk {

namespace {

// The modulated case: a new cutoff every sample, so every sample recomputes the coefficients.
void BM_LadderModulatedCutoff(benchmark::State& state) {
  // Must be a power of two, because the mask below wraps the index: 4096 & 4095 is 0.
  constexpr int kPeriod = 4096;
  std::vector<double> cutoffs(kPeriod), input(kPeriod);
  for (int i = 0; i < kPeriod; ++i) {
    // The exponent swings between 0 and 3, so cutoffs run from 500 to about 10043.
    cutoffs[i] = 500.0 * std::exp(3.0 * (0.5 + 0.5 * std::sin(6.283185307179586 * i / kPeriod)));
    input[i] = (i % 100) / 50.0 - 1.0;
  }
  LadderFilter ladder;
  LadderFilter::Tuning<double> tuning = ladder.TuningFor(1.0);
  LadderFilter::State<double> stages{};
  ladder.SetResonance(0.4);
  int i = 0;
  for (auto _ : state) {
    ladder.Retune(tuning, cutoffs[i]);
    benchmark::DoNotOptimize(LadderFilter::Process(stages, tuning, input[i]));
    i = (i + 1) & (kPeriod - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LadderModulatedCutoff);

}  // namespace

}  // namespace zelk
