// The LV2 plug-in's run() against the VST 2.4 build's processReplacing on the same program and
// chord, each loaded as its hosts load it, in one run: the cost of the ports, the event
// sequences and the editor's notifications over the shared engine. Read the two times as a
// ratio.
#include <benchmark/benchmark.h>

#include "tests/lv2/Lv2TestHost.h"
#include "tests/lv2/Vst2Reference.h"

namespace zelk {

namespace {

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr uint8_t kProgram = 58;  // "Taiga Pad"
constexpr uint8_t kChord[] = {48, 55, 60, 64};

void BM_Vst2ProcessReplacing(benchmark::State& state) {
  Vst2Reference vst(kRate, kBlock, 120.0);
  if (!vst.Valid()) {
    state.SkipWithError("zelk.so did not load");
    return;
  }
  vst.Midi(0, {0xC0, kProgram});
  for (uint8_t note : kChord) vst.Midi(0, {0x90, note, 100});
  for (auto _ : state) {
    vst.Run();
    benchmark::DoNotOptimize(vst.Left()[0]);
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_Lv2Run(benchmark::State& state) {
  Lv2TestHost host;
  Lv2Instance lv2(host, kRate, kBlock);
  if (!lv2.Valid()) {
    state.SkipWithError("the bundle did not load");
    return;
  }
  lv2.Position(0, 0, 120.0, 1.0);
  lv2.Midi(0, {0xC0, kProgram});
  for (uint8_t note : kChord) lv2.Midi(0, {0x90, note, 100});
  for (auto _ : state) {
    lv2.Run(kBlock);
    benchmark::DoNotOptimize(lv2.Left()[0]);
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_Vst2ProcessReplacing);
BENCHMARK(BM_Lv2Run);

}  // namespace

}  // namespace zelk
