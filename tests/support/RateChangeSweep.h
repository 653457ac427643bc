#pragma once

#include <utility>

#include "synth/ParamTable.h"

namespace zelk {

// Parameter values for rate-change tests: the filter envelope sweeps the cutoff, so the voices'
// filters show the rate they run at.
inline constexpr std::pair<int, double> kRateChangeSweep[] = {{kParamCutoff, 300.0},
                                                              {kParamCutoffModAmount, 1.0},
                                                              {kParamCutoffModSource, 1.0},
                                                              {kParamFilterAttack, 0.05},
                                                              {kParamFilterDecay, 0.2}};

}  // namespace zelk
