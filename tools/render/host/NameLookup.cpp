/*
 * Matches keys against lists of names, exactly first and loosely second, and parses plain decimal
 * indices.
 */
#include "tools/render/host/NameLookup.h"

#include <cctype>
#include <charconv>

namespace zelk::render {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}
}  // namespace

int32_t FindByName(const std::vector<std::string>& names, const std::string& key) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key) return static_cast<int32_t>(i);
  }
  const std::string wanted = Trimmed(key);
  int32_t found = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!SameIgnoringCase(Trimmed(names[i]), wanted)) continue;
    // A second loose match is ambiguous: with "Gain" and "GAIN" in the list, "gain" gives -1,
    // while "GAIN" was already found by the exact pass.
    if (found >= 0) return -1;
    found = static_cast<int32_t>(i);
  }
  return found;
}

bool ParseIndex(const std::string& text, int32_t& index) {
  // Turns away "-1", which from_chars would accept for a signed type.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, index);
  return error == std::errc() && stop == end;
}

}  // namespace zelk::render
