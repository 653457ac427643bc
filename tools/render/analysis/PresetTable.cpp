/*
 * Writes the bank's report as a Markdown page and reads the hand-written words back out of an
 * earlier one. ReadCharacters finds the table by the start of its header and maps each program
 * name to its Character cell; Page takes that map and puts the words into the new rows. Page only
 * returns text, so a caller that replaces a page must read the old one first or lose its words.
 * Cells and Escaped are the two halves of this round trip and have to agree on the escape
 * character.
 */
#include "tools/render/analysis/PresetTable.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/render/analysis/FigureText.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/analysis/SpectralProfile.h"

namespace zelk::render {

namespace {

// Pages written before the table had its loudness columns are read by the first three cells.
constexpr const char* kHeaderStart = "| # | Name | Character |";
// Must begin with kHeaderStart, or the next run would not find the table in a page written by this
// one. Its sixteen columns also have to match the alignment row and the order of the cells in
// Page.
constexpr const char* kHeader =
    "| # | Name | Character | LUFS | LRA LU | True peak dBTP | Peak dBFS | RMS dBFS | Centroid Hz "
    "| Attack s | After 2 s dB | Stereo dB | Beyond knee % | At ceiling % | Offset | Nearest (dB) "
    "|";

// Splits a table row into trimmed cells and undoes the escaping: "| 7 | A\|B | warm |" gives "7",
// "A|B" and "warm". Expects the line to start with a bar, which the caller has checked.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  bool escaped = false;
  // Starts after the leading bar, which would otherwise produce an empty first cell. A cell is
  // stored when its closing bar comes, so text after the last bar is dropped.
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    // The character after a backslash is taken as it is, so an escaped bar does not end the cell
    // and an escaped backslash does not escape what follows.
    if (escaped) {
      cell += c;
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '|') {
      const auto first = cell.find_first_not_of(' ');
      const auto last = cell.find_last_not_of(' ');
      // A cell of nothing but spaces has no first character to cut from and becomes an empty
      // string.
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
      cell.clear();
    } else {
      cell += c;
    }
  }
  return cells;
}

// Makes text fit in one table cell or list item. A bare bar would start a new column and a line
// break would end the row, so the first gets a backslash and the second becomes a space.
// Backslashes are doubled so that Cells can tell them from escapes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|' || c == '\\') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

}  // namespace

// A file that cannot be opened yields no lines and so an empty map, which makes a first run work
// like any other. If a name occurs in several rows, the last one with words wins.
std::map<std::string, std::string> PresetTable::ReadCharacters(const std::string& path) {
  std::map<std::string, std::string> characters;
  std::ifstream file(path);
  std::string line;
  bool inTable = false;
  while (std::getline(file, line)) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test.
    if (line.rfind(kHeaderStart, 0) == 0) {
      inTable = true;
      continue;
    }
    // Rows count only between the header and the first line that does not start with a bar. Other
    // tables on the page are passed over, and inTable is false after this branch.
    if (!inTable || line.empty() || line[0] != '|') {
      inTable = inTable && !line.empty() && line[0] == '|';
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    // A cell made up only of dashes, colons and spaces belongs to the alignment row under the
    // header and is not a description. Empty cells need no entry, since Page prints a blank for a
    // name it does not find.
    if (cells.size() >= 3 && !cells[2].empty() &&
        cells[2].find_first_not_of("-: ") != std::string::npos) {
      characters[cells[1]] = cells[2];
    }
  }
  return characters;
}

// Builds the page from top to bottom: how the figures were taken, the rules in words, the
// breaches, then the table. The same rules object feeds both the sentence and the check, so the
// stated limits are the ones applied.
std::string PresetTable::Page(const BankReport& report, const BankRules& rules,
                              const Setting& setting,
                              const std::map<std::string, std::string>& characters) {
  std::ostringstream page;
  const auto& programs = report.Programs();
  // Thresholds and spans in this text are printed from the constants the analysis uses, so
  // changing one of those changes the explanation with it.
  page << "# The factory bank, measured\n\n"
       << "Every program played the same phrase through `zelk-render --all-presets` at "
       << FigureText("%.0f", setting.sampleRate) << " Hz: " << setting.phrase << "\n\n"
       << "- LUFS: integrated loudness after ITU-R BS.1770 (libebur128), the whole render. LRA: "
          "the EBU R 128 loudness range. True peak: the largest level between samples, 4 x "
          "oversampled.\n"
       << "- Peak: the largest sample of either channel. RMS: both channels from the first "
          "note to the end of the music.\n"
       << "- Centroid: the balance point of the average power spectrum of both channels.\n"
       << "- Attack: from the first note until the low note's level is within 3 dB of the "
          "loudest it gets in the "
       << FigureText("%g", PresetAnalysis::kAttackLookAheadSeconds)
       << " s that follow, so that detuned oscillators beating slowly after a fast start do not "
          "count as a swell. After 2 s: the low note's level 2 s in against its loudest; near 0 "
          "it holds, far below it decays (-99: gone).\n"
       << "- Stereo: side against mid power (-99: mono).\n"
       << "- Beyond knee: the share of the music's samples beyond "
       << FigureText("%.1f", SoundMeasures::kKneeLevel)
       << ", where the output limiter starts to bend the signal. Offset: the larger magnitude "
          "of the two channels' means.\n"
       << "- At ceiling: the share of the music at "
       << FigureText("%.2f", SoundMeasures::kCeilingLevel)
       << " of full scale or beyond, where only a limiter working hard puts a signal.\n"
       << "- Nearest: the closest other program by the distance between the two spectral "
          "profiles: octave bands from "
       << FigureText("%g", SpectralProfile::kFirstBandHz) << " Hz up in cells of "
       << FigureText("%g", SpectralProfile::kCellSeconds)
       << " s, in dB below the sound's loudest cell and no lower than "
       << FigureText("%g", SpectralProfile::kFloorDb)
       << " dB; the distance is the root mean square of the cell-by-cell difference. Each "
          "program plays in an instance of its own, so its oscillators start in step; two "
          "renders of one program still differ by the random drift and unison detune, by up to "
          "about 3.3 dB for the most driven and detuned ones.\n\n";

  const double median = report.MedianRms();
  // The ceiling, RMS, limiter and distance rules are always stated. Those that follow add a clause
  // only when their limit differs from the default that switches them off, and each clause brings
  // its own leading punctuation, so any of them can be absent.
  page << "Rules: no sample above " << FigureText("%.5f", BankRules::kCeiling)
       << " (the limiter's ceiling); every RMS within "
       << FigureText("%.0f", rules.quietestBelowMedianDb) << " dB of the median ("
       << DecibelText(median) << " dBFS); at most "
       << FigureText("%.0f", 100 * rules.maxCeilingShare) << " % of the music at the ceiling; no "
       << "two programs' profiles closer than " << FigureText("%.1f", rules.minDistanceDb) << " dB";
  if (rules.loudnessFromMedianLu < BankRules::kAny) {
    page << "; every integrated loudness within " << FigureText("%.0f", rules.loudnessFromMedianLu)
         << " LU of the median (" << FigureText("%.1f", report.MedianLoudness()) << " LUFS)";
  }
  if (rules.loudestMedianLufs < BankRules::kAny) {
    page << ", the median between " << FigureText("%.0f", rules.quietestMedianLufs) << " and "
         << FigureText("%.0f", rules.loudestMedianLufs) << " LUFS";
  }
  if (rules.maxTruePeakDb < BankRules::kAny) {
    page << "; true peak at most " << FigureText("%.1f", rules.maxTruePeakDb) << " dBTP";
  }
  if (rules.maxKneeShare < 1) {
    // Shares are kept as fractions and shown as percentages, so a limit of 0.01 reads 1 %.
    page << "; at most " << FigureText("%.0f", 100 * rules.maxKneeShare)
         << " % of the samples beyond the knee";
  }
  if (rules.maxDcOffset < BankRules::kAny) {
    page << "; no channel's mean beyond " << FigureText("%.3f", rules.maxDcOffset);
  }
  page << ".\n\n";
  const std::vector<std::string> breaches = report.Breaches(rules);
  if (breaches.empty()) {
    page << "The bank keeps every rule.\n\n";
  } else {
    page << "Breaches:\n\n";
    // Breach lines contain program names, which may hold characters that would upset the Markdown.
    for (const std::string& breach : breaches) page << "- " << Escaped(breach) << "\n";
    page << "\n";
  }

  // The first three columns and the last hold text or labels and keep the default alignment; the
  // twelve figures between them are aligned right.
  page << kHeader
       << "\n|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const BankReport::Program& program : programs) {
    const SoundMeasures& m = program.measures;
    // Looked up by the plain name, because ReadCharacters has already removed the escapes from its
    // keys. A renamed program therefore starts with an empty Character cell.
    const auto character = characters.find(program.name);
    // nearest is a position in the list and not the program's own index, so it can be used
    // directly here. A bank of one program has no neighbour and shows a dash.
    const std::string nearest = program.nearest < 0
                                    ? "-"
                                    : Escaped(programs[program.nearest].name) + " (" +
                                          FigureText("%.1f", program.nearestDistanceDb) + ")";
    // The cells must follow the order of kHeader. Levels go through DecibelText because they are
    // linear, while figures already in dB or LUFS are printed directly, with a dash for an attack
    // or hold that is NaN.
    page << "| " << program.index << " | " << Escaped(program.name) << " | "
         << (character == characters.end() ? "" : Escaped(character->second)) << " | "
         << FigureText("%.1f", m.loudnessLufs) << " | " << FigureText("%.1f", m.loudnessRangeLu)
         << " | " << DecibelText(m.truePeak) << " | " << DecibelText(m.peak) << " | "
         << DecibelText(m.rms) << " | " << FigureText("%.0f", m.centroidHz) << " | "
         << FigureText("%.2f", m.attackSeconds) << " | " << FigureText("%.1f", m.holdDb) << " | "
         << FigureText("%.1f", m.stereoDb) << " | " << FigureText("%.1f", 100 * m.kneeShare)
         << " | " << FigureText("%.1f", 100 * m.ceilingShare) << " | "
         << FigureText("%.4f", m.dcOffset) << " | " << nearest << " |\n";
  }
  return page.str();
}

}  // namespace zelk::render
