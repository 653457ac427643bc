#pragma once

#include <string>
#include <vector>

#include "tools/render/analysis/BankReport.h"
#include "tools/render/analysis/BankRules.h"

namespace zelk::render {

// index.html of a rendered bank: the contact sheet, the rules and their breaches, and per
// program a player for its WAV file, its plot and its measurements. Files are named by
// SafeFileName; everything taken from the plug-in is escaped.
class BankPage {
public:
  static std::string Html(const BankReport& report, const BankRules& rules,
                          const std::string& sheetFile, const std::string& phrase);

  // Text for HTML element content and quoted attribute values.
  static std::string Escaped(const std::string& text);
};

}  // namespace zelk::render
