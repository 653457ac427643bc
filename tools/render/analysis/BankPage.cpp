/*
 * Builds the whole page of a rendered bank as one string; writing it to disk is left to the
 * caller. The head of the page shows the phrase, the contact sheet, the medians and the rule
 * breaches, followed by a table with one row per program. Names, phrase, breaches and the sheet's
 * file name pass through Escaped, while measurements go through the figure helpers. The sheet,
 * sound and plot files are only linked, by relative names, so they have to lie where those names
 * lead from the page.
 */
#include "tools/render/analysis/BankPage.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/render/analysis/FigureText.h"
#include "tools/render/analysis/SafeFileName.h"

namespace zelk::render {

namespace {

// The class names n, sheet, plot and bad are used in the markup below and must change together
// with it.
constexpr const char* kStyle =
    "body{font-family:sans-serif;background:#111;color:#ddd;margin:1.5em}"
    "table{border-collapse:collapse}td,th{padding:4px 8px;border-bottom:1px solid #333;"
    "text-align:right}td.n,th.n{text-align:left}img.sheet{max-width:100%}"
    "img.plot{width:320px}.bad{color:#ff7043}a{color:#4fc3f7}";

}  // namespace

// Works on one character at a time and never rereads its output, so the ampersands it adds are not
// escaped again: "a<b&c" becomes "a&lt;b&amp;c". Both kinds of quote are replaced, which lets the
// result stand in an attribute quoted either way. Other bytes, including those of UTF-8
// characters, pass unchanged.
std::string BankPage::Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string BankPage::Html(const BankReport& report, const BankRules& rules,
                           const std::string& sheetFile, const std::string& phrase) {
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
       << "<title>Factory bank</title><style>" << kStyle << "</style></head><body>\n"
       << "<h1>Factory bank</h1>\n<p>" << Escaped(phrase) << "</p>\n"
       << "<p><a href=\"" << Escaped(sheetFile) << "\"><img class=\"sheet\" src=\""
       << Escaped(sheetFile) << "\" alt=\"contact sheet\"></a></p>\n";
  // The report judges itself against the rules; an empty list means that no rule was broken and
  // selects the short sentence below.
  const std::vector<std::string> breaches = report.Breaches(rules);
  html << "<p>Median loudness " << FigureText("%.1f", report.MedianLoudness())
       << " LUFS, median RMS " << DecibelText(report.MedianRms()) << " dBFS. ";
  if (breaches.empty()) {
    html << "Every program keeps the rules.</p>\n";
  } else {
    html << "Breaches:</p>\n<ul class=\"bad\">\n";
    for (const std::string& breach : breaches) html << "<li>" << Escaped(breach) << "</li>\n";
    html << "</ul>\n";
  }
  // The order of these headings must match the order of the cells written in the loop, as nothing
  // else ties a figure to its column.
  html << "<table>\n<tr><th>#</th><th class=\"n\">Name</th><th class=\"n\">Listen</th>"
       << "<th class=\"n\">Plot</th><th>LUFS</th><th>LRA LU</th><th>True peak dBTP</th>"
       << "<th>Peak dBFS</th><th>RMS dBFS</th><th>Centroid Hz</th>"
       << "<th>Attack s</th><th>After 2 s dB</th><th>Stereo dB</th><th>Beyond knee %</th>"
       << "<th>At ceiling %</th><th>Offset</th><th class=\"n\">Nearest (dB)</th></tr>\n";
  // Kept as the full list because the last column looks up another program in it.
  const auto& programs = report.Programs();
  for (const BankReport::Program& program : programs) {
    const SoundMeasures& m = program.measures;
    // The WAV and PNG files must have been saved under this same name, or the player and plot lead
    // nowhere. It enters the attributes without Escaped, so it must hold no characters special to
    // HTML.
    const std::string file = SafeFileName(program.index, program.name);
    // With preload off, opening the page does not fetch the sound of every program. The two shares
    // are fractions and are shown as percentages: 0.025 becomes 2.5. A negative nearest means that
    // there is none and prints a dash; otherwise it is a position in the program list, not a
    // program number.
    html << "<tr><td>" << program.index << "</td><td class=\"n\">" << Escaped(program.name)
         << "</td><td class=\"n\"><audio controls preload=\"none\" src=\"" << file
         << ".wav\"></audio></td><td class=\"n\"><a href=\"" << file
         << ".png\"><img class=\"plot\" src=\"" << file << ".png\" alt=\"plot\"></a></td><td>"
         << FigureText("%.1f", m.loudnessLufs) << "</td><td>"
         << FigureText("%.1f", m.loudnessRangeLu) << "</td><td>" << DecibelText(m.truePeak)
         << "</td><td>" << DecibelText(m.peak) << "</td><td>" << DecibelText(m.rms) << "</td><td>"
         << FigureText("%.0f", m.centroidHz) << "</td><td>" << FigureText("%.2f", m.attackSeconds)
         << "</td><td>" << FigureText("%.1f", m.holdDb) << "</td><td>"
         << FigureText("%.1f", m.stereoDb) << "</td><td>" << FigureText("%.1f", 100 * m.kneeShare)
         << "</td><td>" << FigureText("%.1f", 100 * m.ceilingShare) << "</td><td>"
         << FigureText("%.4f", m.dcOffset) << "</td><td class=\"n\">"
         << (program.nearest < 0 ? std::string("-")
                                 : Escaped(programs[program.nearest].name) + " (" +
                                       FigureText("%.1f", program.nearestDistanceDb) + ")")
         << "</td></tr>\n";
  }
  html << "</table>\n</body></html>\n";
  return html.str();
}

}  // namespace zelk::render
