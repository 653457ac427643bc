#pragma once

#include <span>

namespace zelk::engine {

// The tables linked into the program as read-only data (WaveTableBank::ComputeTables's floats,
// computed when the program was built), or none when the build linked none (cross builds, whose
// arithmetic and maths library the building machine does not share).
std::span<const float> EmbeddedWaveTables();

}  // namespace zelk::engine
