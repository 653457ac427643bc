/*
 * Changes the processor mask of the calling thread, through Win32 or the Linux scheduler, either
 * down to one processor or to a set without it.
 */
#include "bench/editor/CorePinning.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace zelk {

namespace CorePinning {

#ifdef _WIN32

namespace {
// Windows gives a thread a processor mask within its process's.
constexpr int kMaskBits = 8 * sizeof(DWORD_PTR);

DWORD_PTR ProcessMask() {
  DWORD_PTR process = 0, system = 0;
  return GetProcessAffinityMask(GetCurrentProcess(), &process, &system) ? process : 0;
}
}  // namespace

bool PinTo(int cpu) {
  if (cpu < 0 || cpu >= kMaskBits) return false;
  // The one is widened before the shift, since an int could not be shifted to processor 32 or
  // above.
  const DWORD_PTR mask = DWORD_PTR{1} << cpu;
  return (ProcessMask() & mask) != 0 && SetThreadAffinityMask(GetCurrentThread(), mask) != 0;
}

bool KeepOff(int cpu) {
  if (cpu < 0 || cpu >= kMaskBits) return false;
  const DWORD_PTR mask = ProcessMask() & ~(DWORD_PTR{1} << cpu);
  return mask != 0 && SetThreadAffinityMask(GetCurrentThread(), mask) != 0;
}

#else

// The set is built afresh because a thread started after KeepOff inherits a mask that lacks this
// processor.
bool PinTo(int cpu) {
  if (cpu < 0 || cpu >= CPU_SETSIZE) return false;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

bool KeepOff(int cpu) {
  if (cpu < 0 || cpu >= CPU_SETSIZE) return false;
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0 || !CPU_ISSET(cpu, &set)) return false;
  CPU_CLR(cpu, &set);
  // A thread allowed only on this processor would be left with none, so its mask stays as it was.
  return CPU_COUNT(&set) > 0 && sched_setaffinity(0, sizeof set, &set) == 0;
}

#endif

}  // namespace CorePinning

}  // namespace zelk
