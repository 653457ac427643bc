#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <thread>
#include <vector>

#include "synth/engine/voice/EmbeddedWaveTables.h"
#include "synth/engine/voice/Fft.h"
#include "synth/engine/voice/WaveTableBank.h"

#ifdef ZELK_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

using zelk::engine::Fft;
using zelk::engine::WaveTableBank;

namespace zelk {

namespace {

constexpr int kN = WaveTableBank::kTableSize;

// Scaled spectrum of one sampled cycle of 1 - 2x^2, x from -1 to +1 inclusive.
std::vector<double> ParabolaSpectrum() {
  std::vector<double> data(2 * kN, 0.0);
  for (int k = 0; k < kN; ++k) {
    const double x = (static_cast<double>(k) / (kN - 1) - 0.5) * 2.0;
    data[2 * k] = 1.0 - 2.0 * x * x;
  }
  Fft::Transform(data.data(), kN, false);
  for (double& v : data) v /= kN;
  return data;
}

double Magnitude(const std::vector<double>& spectrum, int bin) {
  return std::hypot(spectrum[2 * bin], spectrum[2 * bin + 1]);
}

TEST(WaveTableBankTest, HarmonicCountKeepsNotesBelow18kHz) {
  struct Case {
    int note, harmonics;
  };
  const Case cases[] = {{0, 4403}, {69, 81}, {81, 40}, {117, 5}, {127, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(WaveTableBank::HarmonicCount(c.note), c.harmonics) << c.note;
}

TEST(WaveTableBankTest, OneTablePerRunOfEqualHarmonicCounts) {
  const WaveTableBank& bank = WaveTableBank::Shared();
  EXPECT_EQ(bank.TableCount(), 112);
  std::set<const float*> distinct;
  for (int n = 0; n < WaveTableBank::kNoteCount; ++n) {
    distinct.insert(bank.TableForNote(n));
    if (n == 0) continue;
    const bool sameCount = WaveTableBank::HarmonicCount(n) == WaveTableBank::HarmonicCount(n - 1);
    if (sameCount) {
      EXPECT_EQ(bank.TableForNote(n), bank.TableForNote(n - 1)) << n;
    } else {
      EXPECT_EQ(bank.TableForNote(n), bank.TableForNote(n - 1) + kN) << n;
    }
  }
  EXPECT_EQ(distinct.size(), 112u);
}

// A native build links in the tables computed at build time; they must be the very bits the
// computation gives at run time, and the bank must read them in place, or under
// AddressSanitizer from a block of their own that ends where the last table does.
TEST(WaveTableBankTest, LinkedTablesAreTheComputedOnes) {
  const WaveTableBank& bank = WaveTableBank::Shared();
  const std::vector<float> computed = WaveTableBank::ComputeTables();
  ASSERT_EQ(computed.size(), static_cast<size_t>(bank.TableCount()) * kN);
  EXPECT_EQ(std::memcmp(computed.data(), bank.Tables(), computed.size() * sizeof(float)), 0);
  const std::span<const float> linked = zelk::engine::EmbeddedWaveTables();
  if (!linked.empty()) {
    EXPECT_EQ(linked.size(), computed.size());
    EXPECT_EQ(bank.Tables() == linked.data(), !WaveTableBank::kCopiesLinkedTables);
  }
#ifdef ZELK_ADDRESS_SANITIZER
  EXPECT_TRUE(__asan_address_is_poisoned(bank.Tables() + computed.size()));
#endif
}

TEST(WaveTableBankTest, BuiltOnceForAllCallers) {
  const WaveTableBank* seen[4] = {};
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &WaveTableBank::Shared(); });
  for (std::thread& t : threads) t.join();
  for (const WaveTableBank* bank : seen) EXPECT_EQ(bank, &WaveTableBank::Shared());
  EXPECT_EQ(WaveTableBank::Shared().TableForNote(60), seen[0]->TableForNote(60));
}

// Each table, minus its 4/3 offset, must hold exactly the Hann-tapered harmonics 1..H of the
// parabola and nothing above them. The tolerance is the float rounding of the stored table.
TEST(WaveTableBankTest, EveryTableHoldsOnlyItsTaperedHarmonics) {
  const WaveTableBank& bank = WaveTableBank::Shared();
  const std::vector<double> parabola = ParabolaSpectrum();
  std::vector<double> data(2 * kN);
  for (int note = 0; note < WaveTableBank::kNoteCount; ++note) {
    if (note > 0 && bank.TableForNote(note) == bank.TableForNote(note - 1)) continue;
    const int h = WaveTableBank::HarmonicCount(note);
    const float* table = bank.TableForNote(note);
    for (int k = 0; k < kN; ++k) {
      data[2 * k] = table[k] - static_cast<double>(4.0f / 3.0f);
      data[2 * k + 1] = 0.0;
    }
    Fft::Transform(data.data(), kN, false);
    for (double& v : data) v /= kN;

    EXPECT_LT(Magnitude(data, 0), 1e-7) << "note " << note;
    double worstAbove = 0.0;
    for (int bin = h + 1; bin <= kN / 2; ++bin)
      worstAbove = std::max(worstAbove, Magnitude(data, bin));
    EXPECT_LT(worstAbove, 1e-8) << "note " << note << " H " << h;
    double worstBelow = 0.0;
    for (int bin = 1; bin <= std::min(h, kN / 2); ++bin) {
      const double w = (1.0 + std::cos(std::numbers::pi * (bin - 1) / h)) / 2.0;
      worstBelow =
          std::max(worstBelow, std::abs(Magnitude(data, bin) - w * Magnitude(parabola, bin)));
    }
    EXPECT_LT(worstBelow, 1e-8) << "note " << note << " H " << h;
  }
}

// Notes 0 and 1 need more than 4096 harmonics, so the upper and the mirrored index ranges
// overlap; every mirrored pair must still get the same weight, or the cycle turns complex.
TEST(WaveTableBankTest, OverlappingSpectraStillGiveRealCycles) {
  const std::vector<double> parabola = ParabolaSpectrum();
  std::vector<double> cycle(2 * kN);
  for (int note : {0, 1}) {
    const int h = WaveTableBank::HarmonicCount(note);
    ASSERT_GT(h, kN / 2);
    WaveTableBank::TaperedCycle(parabola.data(), h, cycle.data());
    double worstImaginary = 0.0, largestReal = 0.0;
    for (int k = 0; k < kN; ++k) {
      worstImaginary = std::max(worstImaginary, std::abs(cycle[2 * k + 1]));
      largestReal = std::max(largestReal, std::abs(cycle[2 * k]));
    }
    EXPECT_LT(worstImaginary, 1e-12) << note;
    EXPECT_GT(largestReal, 0.5) << note;
  }
}

TEST(WaveTableBankTest, LowestTableIsCloseToTheParabola) {
  const float* table = WaveTableBank::Shared().TableForNote(0);
  double worst = 0.0;
  for (int k = 0; k < kN; ++k) {
    const double x = (static_cast<double>(k) / (kN - 1) - 0.5) * 2.0;
    // The mean 1/3 is removed and 4/3 added back.
    const double ideal = 1.0 - 2.0 * x * x - 1.0 / 3.0 + 4.0 / 3.0;
    worst = std::max(worst, std::abs(table[k] - ideal));
  }
  EXPECT_LT(worst, 2e-3);
}

TEST(WaveTableBankTest, TopTableIsTwoHarmonicsAboveTheOffset) {
  const float* table = WaveTableBank::Shared().TableForNote(127);
  const std::vector<double> parabola = ParabolaSpectrum();
  // H = 2: harmonic 1 at full weight, harmonic 2 at weight (1 + cos(pi/2))/2 = 0.5.
  for (int k = 0; k < kN; k += 97) {
    double expected = 4.0 / 3.0;
    for (int bin : {1, 2}) {
      const double w = bin == 1 ? 1.0 : 0.5;
      const double angle = 2.0 * std::numbers::pi * bin * k / kN;
      const double re = parabola[2 * bin], im = parabola[2 * bin + 1];
      expected += 2.0 * w * (re * std::cos(angle) - im * std::sin(angle));
    }
    EXPECT_NEAR(table[k], expected, 1e-6) << k;
  }
}

}  // namespace

}  // namespace zelk
