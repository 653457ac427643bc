#include "bench/editor/MonotonicClock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <ctime>
#endif

namespace zelk {

namespace MonotonicClock {

#ifdef _WIN32

int64_t NowNs() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<int64_t>(f.QuadPart);
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  const int64_t c = count.QuadPart;
  return c / frequency * 1000000000 + c % frequency * 1000000000 / frequency;
}

void SleepUntil(int64_t until) {
  // Windows sleeps in whole timer periods (1 ms once the host has asked for it, and Wine's
  // Sleep(1) lasts a little over 1 ms): slept while more than 1.5 ms remain, the rest waited
  // out on the counter.
  for (;;) {
    const int64_t left = until - NowNs();
    if (left <= 0) return;
    if (left > 1500000) {
      Sleep(1);
    } else {
      YieldProcessor();
    }
  }
}

#else

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A timer wakes a thread a little after its time even at real-time priority: the last part
// of the wait is spent on the clock.
constexpr int64_t kSpinNs = 200000;

void SleepUntil(int64_t until) {
  const int64_t wake = until - kSpinNs;
  const timespec t{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
  while (NowNs() < until) {
  }
}

#endif

}  // namespace MonotonicClock

}  // namespace zelk
