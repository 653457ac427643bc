#pragma once

#include <cstdint>

namespace zelk::engine {

// The host's transport as the adapter reads it for a block, and where the block stands in the
// host's own block: a host block longer than the block size arrives in several slices.
struct Transport {
  int64_t samplePosition = 0;
  double tempo = 0.0;           // beats per minute, 0 when the host gives none
  double samplesPerBeat = 0.0;  // 0 when the host gives no tempo
  int sliceStart = 0;
  int hostBlockFrames = 0;
};

}  // namespace zelk::engine
