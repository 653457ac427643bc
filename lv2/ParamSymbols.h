#pragma once

#include <string>

namespace zelk::lv2 {

// The port symbol of a parameter, from its name: lower-case letters and digits, every other
// run of characters one underscore, none at either end ("cutoff modulation source
// (LFO/ADSR)" is "cutoff_modulation_source_lfo_adsr"). The names make unique symbols.
std::string ParamSymbol(int paramIndex);

}  // namespace zelk::lv2
