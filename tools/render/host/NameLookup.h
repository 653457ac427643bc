#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::render {

// Finds key in a plug-in's list of names (parameters, programs): the first exact match, else
// the only match that ignores letter case and surrounding blanks. -1 when there is none, or
// when only the loose match applies and it is ambiguous.
int32_t FindByName(const std::vector<std::string>& names, const std::string& key);

// Parses a whole decimal index ("12"); false for anything else.
bool ParseIndex(const std::string& text, int32_t& index);

// text without leading and trailing blanks.
std::string Trimmed(const std::string& text);

}  // namespace zelk::render
