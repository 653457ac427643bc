/*
 * Takes the calling thread's CPU time and voluntary context switches as running totals, so a
 * caller subtracts two samples; the Windows build reports itself unavailable and returns zeros.
 */
#include "bench/editor/ThreadUsage.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <ctime>
#endif

namespace zelk {

namespace ThreadUsage {

#ifdef _WIN32

bool Available() { return false; }
Sample Now() { return {}; }

#else

bool Available() { return true; }

Sample Now() {
  Sample s;
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  s.cpuNs = static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  s.waits = usage.ru_nvcsw;
  return s;
}

#endif

}  // namespace ThreadUsage

}  // namespace zelk
