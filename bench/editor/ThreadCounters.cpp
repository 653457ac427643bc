/*
 * Reads running totals of what the calling thread has used from three sources: its CPU clock,
 * getrusage and two perf event groups. The constructor opens the groups and notes which counters
 * could be had; Before and After each fill a Sample, and the cost of a call is the difference
 * between the two. In the Windows build the samples are all zero and no counter is marked as
 * present.
 */
#include "bench/editor/ThreadCounters.h"

#ifndef _WIN32
#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <ctime>
#include <iterator>
#endif

namespace zelk {

#ifdef _WIN32

ThreadCounters::ThreadCounters() = default;
ThreadCounters::~ThreadCounters() = default;
ThreadCounters::Sample ThreadCounters::Before() const { return {}; }
ThreadCounters::Sample ThreadCounters::After() const { return {}; }

#else

namespace {

constexpr int kMaxGroup = 4;

// One perf event of the calling thread, counting in and out of the kernel; -1 when this machine
// has no such counter.
int OpenEvent(uint32_t type, uint64_t config, int group) {
  perf_event_attr attr{};
  attr.size = sizeof attr;
  attr.type = type;
  attr.config = config;
  // A read of the leader then returns the number of events followed by one 64-bit value for each,
  // the layout ReadGroup relies on.
  attr.read_format = PERF_FORMAT_GROUP;
  attr.exclude_hv = 1;
  // Pid 0 with processor -1 counts the calling thread on whichever processor it runs.
  return static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, group, PERF_FLAG_FD_CLOEXEC));
}

struct EventSpec {
  ThreadCounters::Counter counter;
  uint32_t type;
  uint64_t config;
};

constexpr EventSpec kSoftwareEvents[] = {
    {ThreadCounters::kMigrations, PERF_TYPE_SOFTWARE, PERF_COUNT_SW_CPU_MIGRATIONS},
};
constexpr EventSpec kHardwareEvents[] = {
    {ThreadCounters::kCycles, PERF_TYPE_HARDWARE, PERF_COUNT_HW_CPU_CYCLES},
    {ThreadCounters::kInstructions, PERF_TYPE_HARDWARE, PERF_COUNT_HW_INSTRUCTIONS},
    {ThreadCounters::kCacheMisses, PERF_TYPE_HARDWARE, PERF_COUNT_HW_CACHE_MISSES},
    {ThreadCounters::kTlbMisses, PERF_TYPE_HW_CACHE,
     PERF_COUNT_HW_CACHE_DTLB | (PERF_COUNT_HW_CACHE_OP_READ << 8) |
         (PERF_COUNT_HW_CACHE_RESULT_MISS << 16)},
};

// Opens the events as one group (the first that opens leads); returns its leader or -1. The
// members beyond the leader that this machine lacks are left out.
template <std::size_t N>
int OpenGroup(const EventSpec (&events)[N], int (&fds)[ThreadCounters::kCounterCount],
              int (&slot)[ThreadCounters::kCounterCount],
              bool (&has)[ThreadCounters::kCounterCount]) {
  static_assert(N <= kMaxGroup);
  int leader = -1;
  int count = 0;
  for (const EventSpec& e : events) {
    const int fd = OpenEvent(e.type, e.config, leader);
    // A missing event takes no slot, so slots match the order of the values in the read-out:
    // without instructions, cycles sit at 0, cache misses at 1 and TLB misses at 2.
    if (fd < 0) continue;
    if (leader < 0) leader = fd;
    fds[e.counter] = fd;
    slot[e.counter] = count++;
    has[e.counter] = true;
  }
  return leader;
}

void ReadGroup(int leader, const EventSpec* events, std::size_t n, const int* slot,
               ThreadCounters::Sample& s) {
  if (leader < 0) return;
  uint64_t data[1 + kMaxGroup] = {};
  if (read(leader, data, sizeof data) <= 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const int at = slot[events[i].counter];
    // data[0] is the number of values read. A counter that did not open has slot -1 and keeps the
    // zero it has in the Sample.
    if (at >= 0 && static_cast<uint64_t>(at) < data[0]) {
      s.value[events[i].counter] = static_cast<int64_t>(data[1 + at]);
    }
  }
}

}  // namespace

ThreadCounters::ThreadCounters() {
  // Zero is a valid descriptor and a valid slot, so absent counters need -1; otherwise the
  // destructor would close descriptor 0.
  for (int c = 0; c < kCounterCount; ++c) mFd[c] = mSlot[c] = -1;
  // These four come from the thread clock and getrusage, so they don't depend on perf events.
  mHas[kCpuNs] = mHas[kFaults] = mHas[kWaits] = mHas[kPreemptions] = true;
  mSoftware = OpenGroup(kSoftwareEvents, mFd, mSlot, mHas);
  mHardware = OpenGroup(kHardwareEvents, mFd, mSlot, mHas);
}

ThreadCounters::~ThreadCounters() {
  for (const int fd : mFd) {
    // The group leaders are in mFd as well, so mSoftware and mHardware need no close of their own.
    if (fd >= 0) close(fd);
  }
}

int64_t ThreadCounters::CpuNs() const {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void ThreadCounters::ReadRest(Sample& s) const {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  s.value[kFaults] = usage.ru_minflt + usage.ru_majflt;
  s.value[kWaits] = usage.ru_nvcsw;
  s.value[kPreemptions] = usage.ru_nivcsw;
  ReadGroup(mSoftware, kSoftwareEvents, std::size(kSoftwareEvents), mSlot, s);
  ReadGroup(mHardware, kHardwareEvents, std::size(kHardwareEvents), mSlot, s);
}

ThreadCounters::Sample ThreadCounters::Before() const {
  Sample s;
  ReadRest(s);
  s.value[kCpuNs] = CpuNs();
  return s;
}

ThreadCounters::Sample ThreadCounters::After() const {
  Sample s;
  s.value[kCpuNs] = CpuNs();
  ReadRest(s);
  return s;
}

#endif

}  // namespace zelk
