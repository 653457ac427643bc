#pragma once

#include <cstdint>
#include <limits>

namespace zelk {

// Edge values the fuzz decoders pick by a selector byte below the table size; a selector at or
// above it means raw bits follow. Shared by the decoder (FuzzInput) and the seed writer
// (FuzzOutput) so that seeds decode to what they were written as.
namespace fuzzvalues {

inline constexpr float kFloats[] = {
    0.0f,
    -0.0f,
    1.0f,
    0.5f,
    -1.0f,
    2.0f,
    1e-3f,
    0.999999f,
    std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    44100.0f,
    192000.0f,
    1e9f,
};

inline constexpr double kDoubles[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    120.0,
    1e-300,
    1e300,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    9.3e18,
    4294967296.0,
};

inline constexpr int64_t kInts[] = {
    0,
    1,
    -1,
    2,
    7,
    57,
    58,
    99,
    100,
    127,
    128,
    255,
    8192,
    16383,
    65536,
    std::numeric_limits<int32_t>::max(),
    std::numeric_limits<int32_t>::min(),
    std::numeric_limits<int64_t>::max(),
    std::numeric_limits<int64_t>::min(),
};

inline constexpr uint8_t kFloatCount = sizeof kFloats / sizeof kFloats[0];
inline constexpr uint8_t kDoubleCount = sizeof kDoubles / sizeof kDoubles[0];
inline constexpr uint8_t kIntCount = sizeof kInts / sizeof kInts[0];
// The selector the seed writer uses for raw bits (any value at or above the table size).
inline constexpr uint8_t kRaw = 0xFF;

}  // namespace fuzzvalues

}  // namespace zelk
