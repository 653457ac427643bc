#pragma once

#include <cstdint>
#include <vector>

namespace zelk {

// A bank chunk as a restore stores it again: the values of every initialised slot limited to
// their parameter's range. The factory bank keeps a few values outside their range (they are
// limited only when loaded), so a bank saved before any restore differs from its restored copy
// in exactly those values and nowhere else. Empty for bytes that do not parse as a bank.
std::vector<uint8_t> BankAsRestored(const std::vector<uint8_t>& bank);

}  // namespace zelk
