/*
 * Times one oscillator sample, a wave read followed by a phase advance, for the saw and the pulse.
 * Both go through RenderShape with the same pitch, level, width and drift, so a difference between
 * their times comes from the shape alone.
 */
#include <benchmark/benchmark.h>

#include "synth/engine/voice/DriftDepths.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/WaveTableBank.h"
#include "tests/sound/engine/PlainOscillator.h"

using zelk::engine::DriftDepths;
using zelk::engine::Oscillator;
using zelk::engine::RandomSource;
using zelk::engine::WaveTableBank;

namespace zelk {

namespace {

// One voice oscillator rendering and advancing, with drift as at the default drive.
void RenderShape(benchmark::State& state, OscShape shape) {
  RandomSource random;
  // A fixed seed starts every run from the same random sequence.
  random.Seed(1u);
  Oscillator osc(WaveTableBank::Shared(), random);
  osc.SetPitch(57.3, 44100.0, 0.875);
  osc.SetDriftRateSpread(0.01625);
  osc.SetLevel(0.5);
  osc.SetWidth(0.3);
  const DriftDepths depths{0.012, 0.012, 0.0375, 0.0008};
  // The phase is kept by the caller, not in osc, and handed to both calls below.
  double phase = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainOscillator::Wave(osc, phase, shape, osc.Width()));
    PlainOscillator::Advance(osc, phase, 1.0, 0.0, 0.5, 0.3, depths);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_OscillatorSaw(benchmark::State& state) { RenderShape(state, kShapeSaw); }
void BM_OscillatorPulse(benchmark::State& state) { RenderShape(state, kShapePulse); }

BENCHMARK(BM_OscillatorSaw);
BENCHMARK(BM_OscillatorPulse);

}  // namespace

}  // namespace zelk
