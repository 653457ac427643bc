/*
 * Turns a parameter table and its matching notes into Markdown, one table per section. Write runs
 * Check first, and because Check proves that row i and note i belong together, WriteRow can pair
 * them by position without testing again. Display and Range need only a row and share the same
 * number helpers, so signs and units look alike in all columns. The object holds views, so the
 * arrays behind them must outlive it.
 */
#include "tools/manual/ParamReference.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelk::manual {

namespace {

// What hosts and the editor show of a name.
constexpr std::size_t kShownNameLength = 32;

// The minus sign, not a hyphen, for negative numbers in running text.
std::string Signed(std::string text) {
  // In UTF-8 the minus sign takes more than one byte, so the string grows here and its size is no
  // longer its width in characters.
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "−");
  return text;
}

// Rounds first and looks at the sign afterwards: -0.001 with two decimals prints as "-0.00", holds
// nothing but sign, zeros and point, and becomes "0.00"; -0.5 keeps its sign.
std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  // A value that rounds to zero shows no sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return Signed(s);
}

// A range end: whole numbers without decimals.
std::string Bound(double value) { return Number(value, value == std::floor(value) ? 0 : 2); }

// A null or empty label adds nothing, not even the space.
std::string WithLabel(std::string text, const ParamRow& row) {
  if (row.label && *row.label) text += std::string(" ") + row.label;
  return text;
}

}  // namespace

ParamReference::ParamReference(std::span<const ParamRow> rows, std::span<const ParamNote> notes,
                               std::span<const char* const> sections)
    : mRows(rows), mNotes(notes), mSections(sections) {}

std::string ParamReference::Display(const ParamRow& row, double value) {
  if (row.kind == ParamKind::kEnum || row.kind == ParamKind::kBool) {
    // Value texts are matched by integer, so the value is rounded to the nearest one; a value
    // without a text falls through to the plain number below.
    const int whole = static_cast<int>(std::lround(value));
    for (const ValueText& t : row.valueTexts)
      if (t.value == whole) return t.text;
  }
  return WithLabel(Number(value, row.step < 1 ? 2 : 0), row);
}

std::string ParamReference::Range(const ParamRow& row) {
  if (row.kind == ParamKind::kEnum || row.kind == ParamKind::kBool) {
    std::string list;
    for (const ValueText& t : row.valueTexts) {
      if (!list.empty()) list += ", ";
      list += t.text;
    }
    return list;
  }
  // The label is added once, after the upper end: -12 and 12 with the label "st" give "−12 to 12
  // st".
  return WithLabel(Bound(row.min) + " to " + Bound(row.max), row);
}

bool ParamReference::Check(std::string& error) const {
  // The sizes must agree before the loop below, which uses one index for both spans.
  if (mNotes.size() != mRows.size()) {
    error = "the notes describe " + std::to_string(mNotes.size()) + " parameters, the table has " +
            std::to_string(mRows.size());
    return false;
  }
  for (std::size_t i = 0; i < mRows.size(); ++i) {
    // Demanding that each index equal its position rules out gaps, duplicates and a different
    // order in one go.
    if (mRows[i].index != static_cast<int>(i) || mNotes[i].index != static_cast<int>(i)) {
      error = "row " + std::to_string(i) + " is not parameter " + std::to_string(i);
      return false;
    }
    bool known = false;
    for (const char* section : mSections)
      known = known || std::strcmp(section, mNotes[i].section) == 0;
    if (!known) {
      error = "parameter " + std::to_string(i) + " is in no listed section";
      return false;
    }
    if (!mNotes[i].text || !*mNotes[i].text) {
      error = "parameter " + std::to_string(i) + " has no text";
      return false;
    }
  }
  return true;
}

void ParamReference::WriteRow(std::ostream& out, const ParamRow& row, const ParamNote& note) const {
  const std::string name = row.name;
  std::string text = note.text;
  // The limit counts bytes. The table still carries the full name; only the added sentence shows
  // the cut one.
  if (name.size() > kShownNameLength)
    text += " Hosts show the name as “" + name.substr(0, kShownNameLength) + "”.";
  std::string half = "—";
  // A curve of exactly 1 puts half travel at the plain middle of the range, so the dash stays.
  // With curve 2 and a range of 0 to 10, 0.5 squared is 0.25 and the cell shows the value 2.5.
  if (row.curve != 1.0)
    half = Display(row, row.min + std::pow(0.5, row.curve) * (row.max - row.min));
  out << "| " << row.index << " | " << name << " | " << Range(row) << " | "
      << Display(row, row.defaultValue) << " | " << half << " | " << text << " |\n";
}

bool ParamReference::Write(std::ostream& out, std::string& error) const {
  if (!Check(error)) return false;
  for (const char* section : mSections) {
    out << "## " << section << "\n\n"
        << "| No. | Parameter | Range | Default | Half travel | What it does |\n"
        << "|---:|:------------|:--------|:------|:------|:--------------------------------|\n";
    // Scanning the whole table for each section keeps the rows in parameter order within it, even
    // where a section's parameters are not adjacent.
    for (std::size_t i = 0; i < mRows.size(); ++i)
      if (std::strcmp(mNotes[i].section, section) == 0) WriteRow(out, mRows[i], mNotes[i]);
    out << "\n";
  }
  return true;
}

}  // namespace zelk::manual
