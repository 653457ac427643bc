/*
 * Defines the lookup for builds without linked tables: an empty span.
 */
#include "synth/engine/voice/EmbeddedWaveTables.h"

namespace zelk::engine {

std::span<const float> EmbeddedWaveTables() { return {}; }

}  // namespace zelk::engine
