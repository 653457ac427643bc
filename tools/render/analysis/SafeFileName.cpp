/*
 * Reduces a program's name to lower-case ASCII letters, digits and single dashes, and puts its
 * number in front.
 */
#include "tools/render/analysis/SafeFileName.h"

#include <cstdio>

namespace zelk::render {

namespace {
// Long names are cut; the number keeps them apart.
constexpr std::size_t kLongestName = 60;
}  // namespace

std::string SafeFileName(int program, const std::string& name) {
  std::string safe;
  bool dash = false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (letter || capital) {
      // The dash waits for the next letter or digit, so none is left at either end.
      if (dash && !safe.empty()) safe += '-';
      dash = false;
      safe += capital ? static_cast<char>(c - 'A' + 'a') : c;
      // A dash and a letter can arrive in one step, so a name may reach 61 characters.
      if (safe.size() >= kLongestName) break;
    } else {
      dash = true;
    }
  }
  // A name such as "***" keeps nothing; as program 7 it becomes "007-program".
  if (safe.empty()) safe = "program";
  char number[16];
  std::snprintf(number, sizeof number, "%03d-", program);
  return number + safe;
}

}  // namespace zelk::render
