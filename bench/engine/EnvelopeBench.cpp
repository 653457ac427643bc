#include <benchmark/benchmark.h>

#include "synth/engine/modulation/EnvelopeGenerator.h"

using zelk::engine::EnvelopeGenerator;

namespace zelk {

namespace {

// A 6-second attack, restarted from silence every 65536 samples so it never leaves the stage.
void BM_EnvelopeAttack(benchmark::State& state) {
  EnvelopeGenerator env;
  env.SetTimes(0.0, 6000.0, 1000.0, 0.5, 500.0);
  env.Trigger(1.0);
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(env.Next());
    if (++n == 65536) {
      n = 0;
      env.Kill();
      env.Trigger(1.0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EnvelopeAttack);

}  // namespace

}  // namespace zelk
