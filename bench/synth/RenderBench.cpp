// Ten seconds of held notes rendered through the plug-in's process callback, 512 frames a
// block at 44.1 kHz, for 1, 8 and 16 voices of two factory presets.
#include <benchmark/benchmark.h>

#include <vector>

#include "synth/ParamTable.h"
#include "synth/SynthPlug.h"

using zelk::platform::IMidiEvent;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

constexpr int kBlock = 512;
constexpr int kSeconds = 10;
constexpr int kSampleRate = 44100;

// Opens the plug-in as a host would, strikes the notes once and times only the block loop. No
// note-off is sent, so later iterations carry on from the state the earlier ones left.
void RenderHeldVoices(benchmark::State& state, const char* preset) {
  const int voices = static_cast<int>(state.range(0));
  SynthPlug plug(nullptr);
  AEffect* effect = plug.Effect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
  effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
  // Comes before the voice mode is set, so that a mode stored in the preset cannot replace the
  // forced one.
  plug.LoadPresetByName(preset);
  // One voice per note, whatever mode the preset plays in.
  plug.ParamAt(kParamVoiceMode)->SetValueLimited(kVoicePoly16);
  plug.ParamChanged(kParamVoiceMode);
  // Steps of two keep the notes distinct: 16 voices run from 40 to 70.
  for (int i = 0; i < voices; ++i)
    plug.HandleMidiEvent(IMidiEvent{0, 0x90, uint8_t(40 + 2 * i), 100});

  std::vector<double> left(kBlock), right(kBlock);
  double* outputs[2] = {left.data(), right.data()};
  // Integer division drops the partial block: 441000 / 512 gives 861 blocks, or 440832 frames.
  const int blocks = kSeconds * kSampleRate / kBlock;
  for (auto _ : state) {
    for (int b = 0; b < blocks; ++b)
      effect->processDoubleReplacing(effect, nullptr, outputs, kBlock);
    benchmark::DoNotOptimize(left.data());
  }
  // Counts the whole blocks really rendered, about 9.996 s, rather than kSeconds.
  const double audioSeconds = static_cast<double>(blocks) * kBlock / kSampleRate;
  // Audio seconds per measured second, so 20 means twenty times faster than real time.
  state.counters["realtime"] = benchmark::Counter(
      audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The rate is inverted into seconds per voice sample, which lets runs with different voice
  // counts be compared.
  state.counters["s_per_voice_sample"] = benchmark::Counter(
      static_cast<double>(blocks) * kBlock * voices * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
}

void AcceptNoSubstitute(benchmark::State& state) {
  RenderHeldVoices(state, "Accept No Substitute");
}
void ProgrammingBaseline(benchmark::State& state) {
  RenderHeldVoices(state, "Programming Baseline");
}

BENCHMARK(AcceptNoSubstitute)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgrammingBaseline)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zelk
