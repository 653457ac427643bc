/*
 * Walks a copy of the bank slot by slot and clamps its stored doubles in place, so the size and
 * all other bytes stay as they were. A slot is a 4-byte length, that many bytes, a flag byte and,
 * when the flag is non-zero, one double per table row.
 */
#include "tests/support/BankValues.h"

#include <algorithm>
#include <cstring>

#include "synth/ParamTable.h"

namespace zelk {

namespace {

constexpr std::size_t kHeader = 8;

}  // namespace

std::vector<uint8_t> BankAsRestored(const std::vector<uint8_t>& bank) {
  std::vector<uint8_t> limited = bank;
  const auto table = ParamTable();
  std::size_t pos = kHeader;
  while (pos < limited.size()) {
    int32_t length = 0;
    if (limited.size() - pos < 4) return {};
    std::memcpy(&length, &limited[pos], 4);
    // Negative lengths go first, since the cast would turn them into huge sizes. The extra 1 is
    // the flag byte read below.
    if (length < 0 || limited.size() - pos - 4 < static_cast<std::size_t>(length) + 1) return {};
    pos += 4 + static_cast<std::size_t>(length);
    const bool initialised = limited[pos++] != 0;
    if (!initialised) continue;
    if (limited.size() - pos < table.size() * 8) return {};
    for (const ParamRow& row : table) {
      double v;
      std::memcpy(&v, &limited[pos], 8);
      v = std::clamp(v, row.min, row.max);
      std::memcpy(&limited[pos], &v, 8);
      pos += 8;
    }
  }
  return bank.size() > kHeader ? limited : std::vector<uint8_t>{};
}

}  // namespace zelk
