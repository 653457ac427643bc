// Every factory program of the built plug-in, played through the bank phrase as
// `zelk-render --all-presets` plays it, and measured: levelled, with headroom, without offset,
// in its register and unlike the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "synth/FactoryBank.h"
#include "synth/PresetRegister.h"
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
using zelk::synth::PresetRegister;

namespace zelk {

namespace {

constexpr int kFactoryPrograms = 85;
constexpr double kSampleRate = 48000;
constexpr int32_t kBlockSize = 512;
constexpr double kTailSeconds = 2.5;

constexpr const BankRules& kRules = zelk::render::kFactoryBankRules;

// Their values are fixed by the instrument's definition (written out value by value, or the
// table defaults), so they keep the level, the limiter and the register they have.
const std::set<std::string> kFixedPrograms = {"Accept No Substitute", "Programming Baseline",
                                              "Lunar Whistle", "Rough Strings"};

// The drift and the noise are random, so a program that misses a goal is rendered twice more
// and judged by the median of its three renders.
constexpr int kRendersOfADoubt = 3;

// The built plug-in and the bank phrase, its programs rendered side by side on every processor.
struct Bank {
  BankPhrase phrase = BankPhrase::Full();
  BankRenderer renderer{ZELK_PLUGIN_PATH, kSampleRate, kBlockSize, phrase, kTailSeconds};

  // The measures of each render, in the order the renders end.
  std::vector<std::pair<int32_t, SoundMeasures>> Render(
      const std::vector<int32_t>& programs) const {
    std::vector<std::pair<int32_t, SoundMeasures>> measured;
    std::mutex lock;
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    renderer.RenderEach(
        programs, threads,
        [&](int32_t program, const SoundBuffer& sound) {
          const SoundMeasures measures =
              PresetAnalysis::Measure(sound, phrase, renderer.MusicFrames());
          const std::lock_guard<std::mutex> guard(lock);
          measured.emplace_back(program, measures);
        },
        [] { return true; });
    return measured;
  }
};

bool MissesAGoal(const SoundMeasures& m, double medianLufs) {
  return std::fabs(m.loudnessLufs - medianLufs) > kRules.loudnessFromMedianLu ||
         LevelMeter::Decibels(m.truePeak) > kRules.maxTruePeakDb ||
         m.kneeShare > kRules.maxKneeShare || m.dcOffset > kRules.maxDcOffset;
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

BankReport MeasureBank(const Bank& bank) {
  std::vector<int32_t> programs;
  for (int32_t i = 0; i < kFactoryPrograms; ++i) programs.push_back(i);
  std::vector<std::pair<int32_t, SoundMeasures>> measured = bank.Render(programs);
  std::sort(measured.begin(), measured.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  BankReport report;
  for (const auto& [program, measures] : measured) {
    report.Add(program, bank.renderer.ProgramNames()[program], measures);
  }
  return report;
}

void ExpectFiniteAudibleUnlimitedAndUnlikeTheOthers(const BankReport& report) {
  const auto& programs = report.Programs();
  const double floor = report.MedianRms() * std::pow(10.0, -kRules.quietestBelowMedianDb / 20);
  for (const BankReport::Program& program : programs) {
    SCOPED_TRACE(program.name);
    const SoundMeasures& m = program.measures;
    EXPECT_EQ(m.nonFinite, 0);
    // The samples arrive as floats, and the ceiling is a double between two floats.
    EXPECT_LE(m.peak, static_cast<float>(BankRules::kCeiling));
    EXPECT_GE(m.rms, floor) << LevelMeter::Decibels(m.rms) << " dBFS against a median of "
                            << LevelMeter::Decibels(report.MedianRms());
    EXPECT_LE(m.ceilingShare, kRules.maxCeilingShare);
  }
  for (std::size_t a = 0; a < programs.size(); ++a) {
    for (std::size_t b = a + 1; b < programs.size(); ++b) {
      EXPECT_GE(report.Distances()[a][b], kRules.minDistanceDb)
          << programs[a].name << " / " << programs[b].name;
    }
  }
}

void ExpectLevelledWithHeadroomAndNoOffset(const Bank& bank, const BankReport& report) {
  const double median = report.MedianLoudness();
  EXPECT_GE(median, kRules.quietestMedianLufs);
  EXPECT_LE(median, kRules.loudestMedianLufs);
  for (const BankReport::Program& program : report.Programs()) {
    if (kFixedPrograms.count(program.name) > 0) continue;
    SCOPED_TRACE(program.name);
    SoundMeasures m = program.measures;
    if (MissesAGoal(m, median)) {
      std::vector<SoundMeasures> renders = {m};
      for (const auto& [index, again] : bank.Render(
               std::vector<int32_t>(kRendersOfADoubt - 1, static_cast<int32_t>(program.index)))) {
        renders.push_back(again);
      }
      const auto median_of = [&](double SoundMeasures::*field) {
        std::vector<double> values;
        for (const SoundMeasures& r : renders) values.push_back(r.*field);
        return MedianOf(values);
      };
      m.loudnessLufs = median_of(&SoundMeasures::loudnessLufs);
      m.truePeak = median_of(&SoundMeasures::truePeak);
      m.kneeShare = median_of(&SoundMeasures::kneeShare);
      m.dcOffset = median_of(&SoundMeasures::dcOffset);
    }
    EXPECT_NEAR(m.loudnessLufs, median, kRules.loudnessFromMedianLu);
    EXPECT_LE(LevelMeter::Decibels(m.truePeak), kRules.maxTruePeakDb);
    EXPECT_LE(m.kneeShare, kRules.maxKneeShare);
    EXPECT_LE(m.dcOffset, kRules.maxDcOffset);
  }
}

// One render of the bank serves both: it is the longest test there is.
TEST(FactoryBankSound, EveryProgramIsLevelledFiniteUnlimitedAndUnlikeTheOthers) {
  const Bank bank;
  const BankReport report = MeasureBank(bank);
  ASSERT_EQ(report.Programs().size(), static_cast<std::size_t>(kFactoryPrograms));
  ExpectFiniteAudibleUnlimitedAndUnlikeTheOthers(report);
  ExpectLevelledWithHeadroomAndNoOffset(bank, report);
}

TEST(FactoryBankRegister, PitchedProgramsSoundAtTheKey) {
  for (const FactoryPreset& preset : FactoryBank()) {
    if (kFixedPrograms.count(preset.name) > 0) continue;
    const PresetRegister reg = PresetRegister::Of(StoredValues(preset));
    EXPECT_TRUE(reg.Suits(preset.role)) << preset.name << " " << reg.Text();
  }
}

}  // namespace

}  // namespace zelk
