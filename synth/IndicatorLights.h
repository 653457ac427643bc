#pragma once

#include "editor/IndicatorLevels.h"
#include "synth/engine/core/IndicatorSnapshot.h"

namespace zelk::synth {

// The brightness of every indicator light for an engine snapshot.
editor::IndicatorLevels LightLevels(const engine::IndicatorSnapshot& snapshot);

}  // namespace zelk::synth
