// Every factory program of the built plug-in, played through the short bank phrase and
// measured. A low sample rate keeps the whole bank to a few seconds on two processors.

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/BankRenderer.h"
#include "tools/render/analysis/BankReport.h"
#include "tools/render/analysis/BankRules.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/host/LevelMeter.h"

using zelk::render::BankPhrase;
using zelk::render::BankRenderer;
using zelk::render::BankReport;
using zelk::render::BankRules;
using zelk::render::LevelMeter;
using zelk::render::PresetAnalysis;
using zelk::render::SoundBuffer;
using zelk::render::SoundMeasures;

namespace {

constexpr int kFactoryPrograms = 85;
constexpr double kSampleRate = 22050;
constexpr int32_t kBlockSize = 512;
constexpr double kTailSeconds = 0.5;

// The short phrase holds its low note for a second, too short for the slowest swells to get
// near full level (they end some 22 dB under the median), so the level floor is looser than
// the full phrase's 18 dB. Two renders of one program lie up to about 2.8 dB apart here, the
// closest two programs about 4 dB; the busiest program spends about 1 % at the ceiling.
constexpr double kQuietestBelowMedianDb = 30;
constexpr double kMostCeilingShare = 0.05;
constexpr double kLeastDistanceDb = 2.5;

BankReport MeasureBank() {
  const BankPhrase phrase = BankPhrase::Short();
  const BankRenderer renderer(ZELK_PLUGIN_PATH, kSampleRate, kBlockSize, phrase, kTailSeconds);
  const std::vector<std::string>& names = renderer.ProgramNames();
  EXPECT_GE(names.size(), static_cast<std::size_t>(kFactoryPrograms));
  std::vector<int32_t> programs;
  for (int32_t i = 0; i < kFactoryPrograms; ++i) programs.push_back(i);
  std::vector<std::optional<SoundMeasures>> measured(kFactoryPrograms);
  std::mutex lock;
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  renderer.RenderEach(
      programs, threads,
      [&](int32_t program, const SoundBuffer& sound) {
        const SoundMeasures measures =
            PresetAnalysis::Measure(sound, phrase, renderer.MusicFrames());
        const std::lock_guard<std::mutex> guard(lock);
        measured[program] = measures;
      },
      [] { return true; });
  BankReport report;
  for (int32_t program : programs) report.Add(program, names[program], *measured[program]);
  return report;
}

TEST(FactoryBankSound, EveryProgramIsFiniteAudibleUnlimitedAndUnlikeTheOthers) {
  const BankReport report = MeasureBank();
  const auto& programs = report.Programs();
  ASSERT_EQ(programs.size(), static_cast<std::size_t>(kFactoryPrograms));
  const double floor = report.MedianRms() * std::pow(10.0, -kQuietestBelowMedianDb / 20);
  for (const BankReport::Program& program : programs) {
    SCOPED_TRACE(program.name);
    const SoundMeasures& m = program.measures;
    EXPECT_EQ(m.nonFinite, 0);
    // The samples arrive as floats, and the ceiling is a double between two floats.
    EXPECT_LE(m.peak, static_cast<float>(BankRules::kCeiling));
    EXPECT_GE(m.rms, floor) << LevelMeter::Decibels(m.rms) << " dBFS against a median of "
                            << LevelMeter::Decibels(report.MedianRms());
    EXPECT_LE(m.ceilingShare, kMostCeilingShare);
  }
  for (std::size_t a = 0; a < programs.size(); ++a) {
    for (std::size_t b = a + 1; b < programs.size(); ++b) {
      EXPECT_GE(report.Distances()[a][b], kLeastDistanceDb)
          << programs[a].name << " / " << programs[b].name;
    }
  }
}

}  // namespace
