#pragma once

#include <cstddef>

namespace zelk::engine {

// Tables linked into the program as read-only data: WaveTableBank::ComputeTables's floats,
// computed when the program was built.
struct EmbeddedTables {
  const float* data;
  std::size_t count;
};

// The linked-in tables, or {nullptr, 0} when the build linked none (cross builds, whose
// arithmetic and maths library the building machine does not share).
EmbeddedTables EmbeddedWaveTables();

}  // namespace zelk::engine
