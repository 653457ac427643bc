#pragma once

#include <ostream>
#include <span>
#include <string>

#include "synth/ParamTable.h"
#include "tools/manual/ParamNotes.h"

namespace zelk::manual {

// The manual's parameter reference in Markdown: one table per panel section, every parameter
// with its number, name, range and unit, default, the value at half travel of a curved control,
// and what it does.
class ParamReference {
public:
  ParamReference(std::span<const ParamRow> rows, std::span<const ParamNote> notes,
                 std::span<const char* const> sections);

  // False with a reason when the notes do not cover every parameter exactly once under a known
  // section; nothing is written then.
  bool Write(std::ostream& out, std::string& error) const;

  // A value as the host displays it: two decimals for 0.01 steps, whole numbers otherwise,
  // the value's text for enumerations and switches.
  static std::string Display(const ParamRow& row, double value);
  // "0 – 10", "−12 – 12 st", or the list of value texts.
  static std::string Range(const ParamRow& row);

private:
  bool Check(std::string& error) const;
  void WriteRow(std::ostream& out, const ParamRow& row, const ParamNote& note) const;

  std::span<const ParamRow> mRows;
  std::span<const ParamNote> mNotes;
  std::span<const char* const> mSections;
};

}  // namespace zelk::manual
