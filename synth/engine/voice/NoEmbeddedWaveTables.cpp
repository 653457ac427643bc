#include "synth/engine/voice/EmbeddedWaveTables.h"

namespace zelk::engine {

EmbeddedTables EmbeddedWaveTables() { return {nullptr, 0}; }

}  // namespace zelk::engine
