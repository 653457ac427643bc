#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "synth/engine/effects/Chorus.h"
#include "synth/engine/effects/Phaser.h"
#include "tests/sound/engine/ChorusOracle.h"
#include "tests/sound/engine/PhaserOracle.h"

using zelk::engine::Chorus;
using zelk::engine::Phaser;

namespace zelk {

namespace {

constexpr int kFrames = 512;

// A block of the renderer's shape: the same mono mix on both channels.
struct Block {
  Block() : source(kFrames), left(kFrames), right(kFrames) {
    for (int n = 0; n < kFrames; ++n)
      source[n] = 0.3 * std::sin(n * 0.07) + 0.1 * std::sin(n * 0.9);
  }
  void Refill() {
    left = source;
    right = source;
  }
  std::vector<double> source;
  std::vector<double> left;
  std::vector<double> right;
};

// Out of line so callgrind can count one effect's blocks alone
// (--toggle-collect='*ProcessBlock<*').
template <typename Effect>
__attribute__((noipa)) void ProcessBlock(Effect& effect, Block& block) {
  effect.ProcessBlock(block.left.data(), block.right.data(), kFrames);
}

template <typename Effect>
void RunEffect(benchmark::State& state, Effect& effect) {
  Block block;
  for (auto _ : state) {
    block.Refill();
    ProcessBlock(effect, block);
    benchmark::DoNotOptimize(block.left.data());
    benchmark::DoNotOptimize(block.right.data());
  }
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Phaser(benchmark::State& state) {
  Phaser phaser;
  phaser.SetStereo(state.range(0) != 0);
  phaser.SetLevel(0.8);
  phaser.SetDepth(0.8);
  phaser.SetFeedback(0.85);
  RunEffect(state, phaser);
}
BENCHMARK(BM_Phaser)->ArgName("stereo")->Arg(1)->Arg(0);

// The same settings worked out sample by sample with the C library's exp: the phaser's cost
// before its gains were worked out ahead.
void BM_PhaserFormula(benchmark::State& state) {
  PhaserOracle phaser(
      {.feedback = 0.85, .depth = 0.8, .level = 0.8, .stereo = state.range(0) != 0});
  RunEffect(state, phaser);
}
BENCHMARK(BM_PhaserFormula)->ArgName("stereo")->Arg(1)->Arg(0);

// The chorus's settings, for the kernel and for its former form alike.
template <typename Effect>
void SetUpChorus(Effect& chorus, benchmark::State& state) {
  chorus.SetStereo(state.range(0) != 0);
  chorus.SetLevel(0.8);
  chorus.SetDepth(0.8);
  chorus.SetDelay(35.0);
}

void BM_Chorus(benchmark::State& state) {
  Chorus chorus;
  SetUpChorus(chorus, state);
  // The delay and depth at their targets, as they are once a setting has glided there.
  chorus.Prepare(44100.0);
  RunEffect(state, chorus);
}
BENCHMARK(BM_Chorus)->ArgName("stereo")->Arg(1)->Arg(0);

// The same settings one LFO and tap at a time, with the stages' own recursion: the chorus's
// cost before its LFOs and stages ran side by side.
void BM_ChorusFormula(benchmark::State& state) {
  ChorusOracle chorus;
  SetUpChorus(chorus, state);
  chorus.Settle();
  RunEffect(state, chorus);
}
BENCHMARK(BM_ChorusFormula)->ArgName("stereo")->Arg(1)->Arg(0);

}  // namespace

}  // namespace zelk
