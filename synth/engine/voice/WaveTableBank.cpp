#include "synth/engine/voice/WaveTableBank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "plug/ILock.h"
#include "plug/ParallelJobs.h"
#include "synth/engine/voice/EmbeddedWaveTables.h"
#include "synth/engine/voice/Fft.h"

using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::platform::RunParallelJobs;

namespace zelk::engine {

namespace {

constexpr int kN = WaveTableBank::kTableSize;
constexpr double kTopFrequency = 18000.0;
// The float nearest 4/3, added after the table is stored as float.
constexpr float kOffset = 4.0f / 3.0f;

// Scaled forward spectrum of one cycle of 1 - 2x^2 with x running from -1 to +1 inclusive.
std::vector<double> ParabolaSpectrum() {
  std::vector<double> spectrum(2 * kN);
  for (int k = 0; k < kN; ++k) {
    const double x = (static_cast<double>(k) / (kN - 1) - 0.5) * 2.0;
    spectrum[2 * k] = 1.0 - 2.0 * x * x;
    spectrum[2 * k + 1] = 0.0;
  }
  Fft::Transform(spectrum.data(), kN, false);
  for (double& v : spectrum) v *= 1.0 / kN;
  return spectrum;
}

void BuildPulseWidths(std::vector<WaveTableBank::PulseWidthPair>& pairs) {
  pairs.resize(kN);
  for (int k = 0; k < kN; ++k) {
    const int n = 4 + (4092 * k) / (kN - 1);
    pairs[k] = {n, static_cast<float>(8388608.0 / (static_cast<double>(n) * (kN - n)))};
  }
}

}  // namespace

const WaveTableBank& WaveTableBank::Shared() {
  static ILock lock;
  static std::unique_ptr<const WaveTableBank> bank;
  ILockGuard guard(lock);
  if (!bank) {
    const std::span<const float> linked = EmbeddedWaveTables();
    bank.reset(new WaveTableBank(linked.data(), linked.size()));
  }
  return *bank;
}

int WaveTableBank::DistinctTableCount() {
  int count = 0;
  for (int n = 0; n < kNoteCount; ++n) {
    if (n == 0 || HarmonicCount(n) != HarmonicCount(n - 1)) ++count;
  }
  return count;
}

int WaveTableBank::HarmonicCount(int note) {
  return static_cast<int>(kTopFrequency / (440.0 * std::pow(2.0, (note - 81) / 12.0)));
}

void WaveTableBank::TaperedCycle(const double* spectrum, int harmonics, double* cycle) {
  std::fill(cycle, cycle + 2 * kN, 0.0);
  // Above 4096 harmonics the two index ranges overlap; the later write wins, which gives each
  // mirrored pair the same weight and keeps the cycle real.
  for (int a = 0; a < harmonics; ++a) {
    const double w = (1.0 + std::cos(std::numbers::pi * a / harmonics)) / 2.0;
    const int up = a + 1;
    const int down = kN - 1 - a;
    cycle[2 * up] = w * spectrum[2 * up];
    cycle[2 * up + 1] = w * spectrum[2 * up + 1];
    cycle[2 * down] = w * spectrum[2 * down];
    cycle[2 * down + 1] = w * spectrum[2 * down + 1];
  }
  Fft::Transform(cycle, kN, true);
}

std::vector<float> WaveTableBank::ComputeTables() {
  std::vector<int> tableHarmonics;
  for (int n = 0; n < kNoteCount; ++n) {
    const int h = HarmonicCount(n);
    if (n == 0 || h != HarmonicCount(n - 1)) tableHarmonics.push_back(h);
  }
  std::vector<float> tables(tableHarmonics.size() * static_cast<size_t>(kN));
  const std::vector<double> spectrum = ParabolaSpectrum();
  // The tables are independent: a few threads share them out (table t to worker t mod count),
  // each computing exactly what one thread would.
  const int workers = 4;
  RunParallelJobs(workers, [&](int worker) {
    std::vector<double> cycle(2 * kN);
    for (size_t t = worker; t < tableHarmonics.size(); t += workers) {
      float* out = tables.data() + t * static_cast<size_t>(kN);
      TaperedCycle(spectrum.data(), tableHarmonics[t], cycle.data());
      for (int k = 0; k < kN; ++k) out[k] = static_cast<float>(cycle[2 * k]) + kOffset;
    }
  });
  return tables;
}

WaveTableBank::WaveTableBank(const float* linked, std::size_t count)
    : mTableCount(DistinctTableCount()) {
  if (linked && count == static_cast<size_t>(mTableCount) * kN) {
    if (kCopiesLinkedTables) mComputed.assign(linked, linked + count);
    mTables = kCopiesLinkedTables ? mComputed.data() : linked;
  } else {
    mComputed = ComputeTables();
    mTables = mComputed.data();
  }
  int table = -1;
  for (int n = 0; n < kNoteCount; ++n) {
    if (n == 0 || HarmonicCount(n) != HarmonicCount(n - 1)) ++table;
    mNoteTables[n] = mTables + table * static_cast<size_t>(kN);
  }
  BuildPulseWidths(mPulseWidths);
}

}  // namespace zelk::engine
