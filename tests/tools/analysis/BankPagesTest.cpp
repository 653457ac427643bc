/*
 * Checks what the bank analysis writes out (file names, escaped markup, the preset table and the
 * distance CSV) and how the report finds near neighbours and rule breaches. ThreeTones supplies
 * the report for these last checks by measuring synthesised sines, so they depend on the real
 * analysis as well. Its program names are part of the tests: one starts with an equals sign and
 * one contains a bar, which mean something in a spreadsheet and in a table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "tools/render/analysis/BankPage.h"
#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/BankReport.h"
#include "tools/render/analysis/DistanceCsv.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/analysis/PresetTable.h"
#include "tools/render/analysis/SafeFileName.h"
#include "tools/render/analysis/SoundBuffer.h"

using zelk::render::BankPage;
using zelk::render::BankPhrase;
using zelk::render::BankReport;
using zelk::render::BankRules;
using zelk::render::DistanceCsv;
using zelk::render::PresetAnalysis;
using zelk::render::PresetTable;
using zelk::render::SafeFileName;
using zelk::render::SoundBuffer;
using zelk::render::SoundMeasures;

namespace zelk {

namespace {

// Program names come from the plug-in: nothing of them may lead out of the folder or into
// markup.
TEST(SafeFileName, KeepsLettersAndDigitsOnly) {
  // The number is padded to three digits, letters are lowered and a run of other characters
  // becomes one hyphen, with none left at the ends. The two bytes of the accented letter and the
  // space after it therefore give a single hyphen. A name with nothing left becomes "program".
  const struct {
    int program;
    std::string name;
    std::string file;
  } cases[] = {
      {50, "OMG it's OMD", "050-omg-it-s-omd"},
      {44, "M/W/O", "044-m-w-o"},
      {74, "St. Zelk", "074-st-zelk"},
      {3, "../../etc/passwd", "003-etc-passwd"},
      {7, "", "007-program"},
      {8, "\"<script>\"", "008-script"},
      {120, "Caf\xc3\xa9 Noir", "120-caf-noir"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.program, c.name), c.file) << c.name;
  // Four characters for "001-", then the name cut from 200 characters to 60.
  EXPECT_EQ(SafeFileName(1, std::string(200, 'a')).size(), 4u + 60u);
}

TEST(BankPage, EscapesMarkup) {
  EXPECT_EQ(BankPage::Escaped("We Don't <b>\"Feel\"</b> & Do"),
            "We Don&#39;t &lt;b&gt;&quot;Feel&quot;&lt;/b&gt; &amp; Do");
}

SoundMeasures ToneMeasures(double hz, double gain) {
  SoundBuffer sound(48000, 1);
  std::vector<float> samples(48000 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(gain * std::sin(2 * std::numbers::pi * hz * i / 48000));
  }
  // With one channel, the number of samples is also the number of frames.
  sound.Write(samples.data(), static_cast<int64_t>(samples.size()));
  return PresetAnalysis::Measure(sound, BankPhrase::Short(), sound.Frames());
}

BankReport ThreeTones() {
  BankReport report;
  // The first two differ only in level, which the profiles leave out.
  report.Add(0, "Low", ToneMeasures(110, 0.3));
  report.Add(1, "=Low Too", ToneMeasures(110, 0.1));
  // Five octaves above the other two (3520 / 110 = 32), so it is not close to either.
  report.Add(2, "High | Pipe", ToneMeasures(3520, 0.3));
  return report;
}

TEST(BankReport, FindsNearestAndReportsEachClosePairOnce) {
  const BankReport report = ThreeTones();
  const auto& programs = report.Programs();
  EXPECT_EQ(programs[0].nearest, 1);
  EXPECT_EQ(programs[1].nearest, 0);
  EXPECT_EQ(report.Distances()[0][1], report.Distances()[1][0]);
  EXPECT_EQ(programs[0].nearestDistanceDb, report.Distances()[0][1]);
  // Only the distance rule should fire: the 0.1 tone lies about 9.5 dB under the 0.3 one (20 log10
  // 3), within the 18 dB allowed.
  const std::vector<std::string> breaches =
      report.Breaches({.quietestBelowMedianDb = 18, .maxCeilingShare = 0, .minDistanceDb = 1});
  ASSERT_EQ(breaches.size(), 1u);
  // The colon matters, as "Low" alone would also be found in "=Low Too".
  EXPECT_NE(breaches[0].find("Low: "), std::string::npos) << breaches[0];
  EXPECT_NE(breaches[0].find("=Low Too"), std::string::npos) << breaches[0];
}

TEST(PresetTable, RewritingKeepsTheCharacterOfEachProgram) {
  const BankReport report = ThreeTones();
  const BankRules rules{.quietestBelowMedianDb = 18, .maxCeilingShare = 0.03, .minDistanceDb = 0};
  const PresetTable::Setting setting{48000, "a test phrase."};
  const std::string first = PresetTable::Page(
      report, rules, setting, {{"Low", "round and dark"}, {"High | Pipe", "a thin | whistle"}});
  char path[] = "/tmp/sound_table_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // mkstemp only reserved the name. The temporary stream closes at the end of this statement, so
  // the page is fully written before it is read.
  std::ofstream(path) << first;
  const auto characters = PresetTable::ReadCharacters(path);
  std::remove(path);
  // "=Low Too" was given no character, so it must be absent here, and the bars must survive the
  // table's own column marks.
  const std::map<std::string, std::string> expected = {{"Low", "round and dark"},
                                                       {"High | Pipe", "a thin | whistle"}};
  EXPECT_EQ(characters, expected);
  EXPECT_EQ(PresetTable::Page(report, rules, setting, characters), first);
  // A missing file counts as having no characters yet, not as an error.
  EXPECT_TRUE(PresetTable::ReadCharacters("/nonexistent/presets.md").empty());
}

TEST(DistanceCsv, QuotesNamesAndDefusesFormulas) {
  const std::string csv = DistanceCsv(ThreeTones());
  const std::string header = csv.substr(0, csv.find('\n'));
  // The apostrophe makes a spreadsheet take the name as text instead of a formula.
  EXPECT_EQ(header, "\"\",\"Low\",\"'=Low Too\",\"High | Pipe\"");
  // One header line and three program rows, the last ending in a newline too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
  EXPECT_NE(csv.find("\"Low\",0.00,"), std::string::npos);
}

}  // namespace

}  // namespace zelk
