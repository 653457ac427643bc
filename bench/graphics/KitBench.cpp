#include <benchmark/benchmark.h>

#include <cstdint>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitScaledBlit.h"

using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

void Fill(KitMemoryBitmap& b, uint32_t seed) {
  for (int i = 0; i < b.Width() * b.Height(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    b.Bits()[i] = seed;
  }
}

// The 75 % panel: what skin preparation does once per image and 53 times for the keys.
void BM_ScaledBlitPanel(benchmark::State& state) {
  KitMemoryBitmap src(1000, 524), dst(750, 393);
  Fill(src, 1);
  for (auto _ : state) {
    kit::ScaledBlit(&dst, &src, 0, 0, 750, 393, 0, 0, 1000, 524, 1.0f,
                    kit::kModeCopy | kit::kFilterBilinear);
    benchmark::DoNotOptimize(dst.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 750 * 393);
}
BENCHMARK(BM_ScaledBlitPanel);

// One knob frame drawn with source alpha, the commonest blit of a paint pass.
void BM_BlitKnobFrame(benchmark::State& state) {
  KitMemoryBitmap strip(24, 24 * 136), surface(1000, 524);
  Fill(strip, 2);
  int frame = 0;
  for (auto _ : state) {
    kit::Blit(&surface, &strip, 300, 130, 0, 24 * frame, 24, 24, 1.0f,
              kit::kModeCopy | kit::kUseSourceAlpha);
    frame = (frame + 1) % 136;
    benchmark::DoNotOptimize(surface.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 24 * 24);
}
BENCHMARK(BM_BlitKnobFrame);

// The background copied whole, as after the editor opens.
void BM_BlitPanelReplace(benchmark::State& state) {
  KitMemoryBitmap panel(1000, 524), surface(1000, 524);
  Fill(panel, 3);
  for (auto _ : state) {
    kit::Blit(&surface, &panel, 0, 0, 0, 0, 1000, 524, 1.0f, kit::kModeCopy);
    benchmark::DoNotOptimize(surface.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 524);
}
BENCHMARK(BM_BlitPanelReplace);

// Glowing lights are drawn additively.
void BM_BlitGlowAdditive(benchmark::State& state) {
  KitMemoryBitmap glow(32, 32), surface(1000, 524);
  Fill(glow, 4);
  for (auto _ : state) {
    kit::Blit(&surface, &glow, 99, 35, 0, 0, 32, 32, 0.8f, kit::kModeAdd | kit::kUseSourceAlpha);
    benchmark::DoNotOptimize(surface.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_BlitGlowAdditive);

}  // namespace

}  // namespace zelk
