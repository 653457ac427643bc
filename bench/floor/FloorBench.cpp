// The least work a voice needs per sample: two pulse oscillators read and advanced, the output
// and filter envelopes stepped, the exponential cutoff, the ladder's coefficients for that
// cutoff and one ladder step, summed over 16 voices. No parameter smoothing, voice order,
// switches, output stage or host plumbing: what the engine spends beyond this is overhead.
// Under callgrind, --toggle-collect=FloorRender* counts the kernel alone.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "synth/engine/modulation/EnvelopeGenerator.h"
#include "synth/engine/voice/FilterCutoff.h"
#include "synth/engine/voice/LadderFilter.h"
#include "synth/engine/voice/Oscillator.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/WaveTableBank.h"
#include "tests/engine/PlainOscillator.h"

using zelk::engine::DriftDepths;
using zelk::engine::EnvelopeGenerator;
using zelk::engine::FilterCutoff;
using zelk::engine::LadderFilter;
using zelk::engine::Oscillator;
using zelk::engine::RandomSource;
using zelk::engine::WaveTableBank;

namespace {

constexpr int kVoices = 16;
constexpr int kBlock = 512;
constexpr double kSampleRate = 44100.0;

struct FloorVoice {
  FloorVoice(const WaveTableBank& bank, RandomSource& random)
      : osc1(bank, random), osc2(bank, random) {}
  Oscillator osc1;
  Oscillator osc2;
  EnvelopeGenerator amp;
  EnvelopeGenerator filter;
  LadderFilter ladder;
};

struct FloorSynth {
  FloorSynth() {
    const WaveTableBank& bank = WaveTableBank::Shared();
    for (int v = 0; v < kVoices; ++v) {
      auto voice = std::make_unique<FloorVoice>(bank, random);
      voice->osc1.SetPitch(40 + 2 * v, kSampleRate, 0.5);
      voice->osc2.SetPitch(40 + 2 * v + 0.07, kSampleRate, 0.5);
      voice->osc1.SetLevel(0.5);
      voice->osc2.SetLevel(0.5);
      voice->osc1.SetWidth(0.3);
      voice->osc2.SetWidth(0.6);
      for (EnvelopeGenerator* e : {&voice->amp, &voice->filter}) {
        e->SetSampleRate(kSampleRate);
        // A decay long enough that every measured sample is in a moving stage.
        e->SetTimes(0.0, 5.0, 60000.0, 0.5, 300.0);
        e->Trigger(1.0);
      }
      voice->ladder.SetSampleRate(kSampleRate);
      voice->ladder.SetResonance(0.4);
      voices.push_back(std::move(voice));
    }
    cutoff.Prepare(800.0, 0.5, 1.0);
  }

  RandomSource random;
  FilterCutoff cutoff;
  DriftDepths depths{0.01, 0.01, 0.01, 0.001};
  std::vector<std::unique_ptr<FloorVoice>> voices;
};

}  // namespace

// Out of line so callgrind can count it alone.
__attribute__((noipa)) void FloorRender(FloorSynth& synth, double* out, int frames) {
  const double idle = synth.cutoff.IdleLfoPart();
  for (int n = 0; n < frames; ++n) {
    double sum = 0.0;
    for (const auto& voice : synth.voices) {
      const double a = voice->amp.Next();
      const double x =
          PlainOscillator::Render(voice->osc1, Oscillator::kPulse, voice->osc1.Width()) +
          PlainOscillator::Render(voice->osc2, Oscillator::kPulse, voice->osc2.Width());
      PlainOscillator::Advance(voice->osc1, 1.0, 0.0, 0.5, 0.3, synth.depths);
      PlainOscillator::Advance(voice->osc2, 1.0, 0.0, 0.5, 0.6, synth.depths);
      const double f = synth.cutoff.Compute(voice->filter.Next(), idle, 1.0);
      voice->ladder.SetCutoff(f);
      sum += voice->ladder.Process(x) * a;
    }
    out[n] = sum;
  }
}

namespace {

void Floor16Voices(benchmark::State& state) {
  FloorSynth synth;
  std::array<double, kBlock> out{};
  const int blocks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int b = 0; b < blocks; ++b) FloorRender(synth, out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["s_per_voice_sample"] = benchmark::Counter(
      static_cast<double>(blocks) * kBlock * kVoices * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Ten seconds at 44.1 kHz in 512-frame blocks, like the render benchmarks.
BENCHMARK(Floor16Voices)->Arg(10 * 44100 / kBlock)->Unit(benchmark::kMillisecond);
