#pragma once

#include <string>

namespace zelk::render {

class BankReport;

// The distances between every two programs' spectral profiles as CSV: a header row of names,
// then one row per program, its name first, distances in dB to two decimals. Names are quoted,
// and one that a spreadsheet would take for a formula (it starts with = + - @) is led by an
// apostrophe.
std::string DistanceCsv(const BankReport& report);

}  // namespace zelk::render
