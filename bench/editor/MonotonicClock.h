#pragma once

#include <cstdint>

namespace zelk {

// A clock that only moves forward, in nanoseconds, and a sleep to a point on it: the audio
// thread's deadlines and every measured call use it, on Linux and on Windows.
namespace MonotonicClock {

int64_t NowNs();
// Returns at `until` or shortly after; at once when it has passed.
void SleepUntil(int64_t until);

}  // namespace MonotonicClock

}  // namespace zelk
