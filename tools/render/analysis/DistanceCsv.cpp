/*
 * Writes a report's distance matrix as CSV text, with the same quoting for the names in the header
 * row and at the start of each line.
 */
#include "tools/render/analysis/DistanceCsv.h"

#include <cstdio>

#include "tools/render/analysis/BankReport.h"

namespace zelk::render {

namespace {

std::string Quoted(const std::string& name) {
  std::string out = "\"";
  if (!name.empty() && (name[0] == '=' || name[0] == '+' || name[0] == '-' || name[0] == '@')) {
    out += '\'';
  }
  for (char c : name) {
    // A quote inside a quoted field is doubled, and line breaks become spaces so that each program
    // stays on one line.
    if (c == '"') out += '"';
    out += c == '\n' || c == '\r' ? ' ' : c;
  }
  return out + "\"";
}

}  // namespace

std::string DistanceCsv(const BankReport& report) {
  const auto& programs = report.Programs();
  // The corner cell above the row names keeps the header as wide as the rows.
  std::string csv = "\"\"";
  for (const BankReport::Program& program : programs) csv += "," + Quoted(program.name);
  csv += "\n";
  for (std::size_t a = 0; a < programs.size(); ++a) {
    csv += Quoted(programs[a].name);
    for (std::size_t b = 0; b < programs.size(); ++b) {
      char cell[32];
      std::snprintf(cell, sizeof cell, ",%.2f", report.Distances()[a][b]);
      csv += cell;
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace zelk::render
