#pragma once

#include <map>
#include <string>

#include "tools/render/analysis/BankReport.h"
#include "tools/render/analysis/BankRules.h"

namespace zelk::render {

// The bank's measurements as a Markdown page: how they were taken, the rules and how the bank
// fares, then one table row per program. The table's "Character" column is prose a person
// writes; rewriting a page keeps the words it held for each program name.
class PresetTable {
public:
  struct Setting {
    double sampleRate = 0;
    std::string phrase;  // one sentence describing what was played
  };

  // The characters of the programs in an existing page, by name; empty when there is none.
  static std::map<std::string, std::string> ReadCharacters(const std::string& path);

  // characters: the words for the Character column, by program name.
  static std::string Page(const BankReport& report, const BankRules& rules, const Setting& setting,
                          const std::map<std::string, std::string>& characters);
};

}  // namespace zelk::render
