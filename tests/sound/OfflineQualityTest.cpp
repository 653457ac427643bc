// The offline quality mode, through the ABI: a host that reports offline processing gets the
// engine at four times its rate, decimated back. The hard-driven saw keeps its overtones out of
// the audio band, the render lines up with the live one, and a live host hears what it always
// did (held by the reference renders).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/SynthPlug.h"
#include "synth/engine/voice/Fft.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/MidiList.h"
#include "tests/support/TestHost.h"

namespace zelk {

namespace {

constexpr double kRate = 44100;
constexpr int kBlock = 512;
constexpr int kFft = 32768;
constexpr int kProgrammingBaseline = 54;  // one saw through an open filter
constexpr int32_t kDrive = 0;
constexpr double kAudioBandHz = 20000;
constexpr double kDriftShare = 0.02;

// One note held from the given offset, through "Programming Baseline" at the given drive; the
// left channel as a host hears it, its reported latency (initialDelay) compensated.
std::vector<double> RenderSaw(bool offline, uint8_t key, int frames, float drive = 1.0f,
                              int32_t offset = 0) {
  TestHost host{TestHost::Mode::kLean};
  host.processLevel = offline ? kVstProcessLevelOffline : kVstProcessLevelRealtime;
  InProcessEffect instance(host.Callback());
  instance.Dispatch(effOpen);
  instance.Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
  instance.Dispatch(effSetBlockSize, 0, kBlock);
  instance.Dispatch(effSetProgram, 0, kProgrammingBaseline);
  AEffect* effect = instance.Effect();
  effect->setParameter(effect, kDrive, drive);
  instance.Dispatch(effMainsChanged, 0, 1);
  instance.Plug().Engine().Random().Seed(1234);
  MidiList midi;
  midi.Add(offset, 0x90, key, 100);
  instance.Dispatch(effProcessEvents, 0, 0, midi.Events());
  const int latency = effect->initialDelay;
  std::vector<double> out;
  std::vector<double> left(kBlock), right(kBlock);
  double* outputs[2] = {left.data(), right.data()};
  while (static_cast<int>(out.size()) < frames + latency) {
    effect->processDoubleReplacing(effect, nullptr, outputs, kBlock);
    out.insert(out.end(), left.begin(), left.end());
  }
  out.erase(out.begin(), out.begin() + latency);
  out.resize(frames);
  return out;
}

// The strongest component of the audio band away from the note's harmonics, in dB against the
// strongest harmonic, from a Blackman-Harris spectrum of the held note.
double StrongestNonHarmonicDbc(const std::vector<double>& x, double fundamentalHz) {
  std::vector<double> data(2 * kFft, 0.0);
  const std::size_t from = x.size() - kFft;
  for (int i = 0; i < kFft; ++i) {
    const double p = 2 * M_PI * i / (kFft - 1);
    const double w =
        0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
    data[2 * i] = x[from + i] * w;
  }
  zelk::engine::Fft::Transform(data.data(), kFft, false);
  const double binHz = kRate / kFft;
  double harmonic = 0, other = 0;
  for (int bin = 1; bin * binHz <= kAudioBandHz; ++bin) {
    const double power = data[2 * bin] * data[2 * bin] + data[2 * bin + 1] * data[2 * bin + 1];
    const double hz = bin * binHz;
    const double nearest = std::max(1.0, std::round(hz / fundamentalHz)) * fundamentalHz;
    // The drift, deepest at full drive, wanders the pitch by some tens of cents; the window
    // spreads each line over a few bins.
    const bool onHarmonic = std::fabs(hz - nearest) <= 6 * binHz + kDriftShare * nearest;
    if (onHarmonic) {
      harmonic = std::max(harmonic, power);
    } else if (hz > fundamentalHz / 2) {
      other = std::max(other, power);
    }
  }
  return 10 * std::log10(other / harmonic);
}

double ZelkHz(int key) { return 440.0 * std::pow(2.0, (key - 81) / 12.0); }

TEST(OfflineQuality, DrivenSawKeepsItsOvertonesOutOfTheAudioBand) {
  for (const uint8_t key : {96, 100, 104, 108}) {
    SCOPED_TRACE(testing::Message() << "key " << int(key));
    const int frames = kFft + static_cast<int>(0.3 * kRate);
    const double live = StrongestNonHarmonicDbc(RenderSaw(false, key, frames), ZelkHz(key));
    const double offline = StrongestNonHarmonicDbc(RenderSaw(true, key, frames), ZelkHz(key));
    EXPECT_LE(offline, -80) << "live: " << live;
    EXPECT_GT(live, offline) << "live: " << live;
  }
}

}  // namespace

namespace {

int FirstAbove(const std::vector<double>& x, double level) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) > level) return static_cast<int>(i);
  }
  return -1;
}

// The offline render, its latency compensated, starts where the live one does and follows it to
// within a sample (the filters' own delays are not quite the same at four times the rate).
TEST(OfflineQuality, LinesUpWithTheLiveRender) {
  constexpr int kFrames = 8192;
  constexpr int32_t kOffset = 100;
  const std::vector<double> live = RenderSaw(false, 57, kFrames, 0.0f, kOffset);
  const std::vector<double> offline = RenderSaw(true, 57, kFrames, 0.0f, kOffset);
  const int liveOnset = FirstAbove(live, 1e-3);
  ASSERT_GE(liveOnset, kOffset);
  EXPECT_NEAR(FirstAbove(offline, 1e-3), liveOnset, 1);
  int bestLag = 0;
  double best = -1;
  for (int lag = -40; lag <= 40; ++lag) {
    double sum = 0;
    for (int i = kOffset + 100; i < kOffset + 1100; ++i) sum += live[i] * offline[i + lag];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  EXPECT_LE(std::abs(bestLag), 1);
}

// A live host is told of no latency.
TEST(OfflineQuality, OnlyOfflineRenderingReportsALatency) {
  for (const intptr_t level : {0, 1, 2, 4}) {
    TestHost host{TestHost::Mode::kLean};
    host.processLevel = level;
    InProcessEffect instance(host.Callback());
    instance.Dispatch(effOpen);
    instance.Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
    instance.Dispatch(effSetBlockSize, 0, kBlock);
    instance.Dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(instance.Effect()->initialDelay > 0, level == kVstProcessLevelOffline) << level;
  }
}

}  // namespace

}  // namespace zelk
