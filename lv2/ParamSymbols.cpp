/*
 * Builds a port symbol in one pass, holding each separator back until the next letter or digit, so
 * that leading and trailing ones vanish.
 */
#include "lv2/ParamSymbols.h"

#include <cctype>

#include "synth/ParamTable.h"

namespace zelk::lv2 {

std::string ParamSymbol(int paramIndex) {
  std::string symbol;
  bool gap = false;
  for (const char* c = ParamTable()[paramIndex].name; *c; ++c) {
    const auto ch = static_cast<unsigned char>(*c);
    if (std::isalnum(ch)) {
      if (gap && !symbol.empty()) symbol += '_';
      symbol += static_cast<char>(std::tolower(ch));
      gap = false;
    } else {
      gap = true;
    }
  }
  return symbol;
}

}  // namespace zelk::lv2
