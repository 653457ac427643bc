#pragma once

#include <cstdint>

namespace zelk {

// What the calling thread itself has used so far, read around a process call: its CPU time, its
// page faults, how often it gave up the processor of its own accord (a lock, a wait, a blocking
// call), how often it was preempted or moved to another processor, and, where the processor
// lends its counters to this machine, cycles, instructions, last-level cache misses and data TLB
// misses. The differences tell the plug-in's own work and waits apart from the time the machine
// took the thread off the processor, which none of them counts. Linux only (perf events and
// getrusage); elsewhere nothing is available.
class ThreadCounters {
public:
  enum Counter : int {
    kCpuNs,
    kFaults,
    kWaits,
    kPreemptions,
    kMigrations,
    kCycles,
    kInstructions,
    kCacheMisses,
    kTlbMisses,
    kCounterCount
  };
  static constexpr const char* kNames[kCounterCount] = {"cpu ns",    "faults",   "waits",
                                                        "preempted", "migrated", "cycles",
                                                        "instr",     "LLC miss", "dTLB miss"};

  struct Sample {
    int64_t value[kCounterCount] = {};
  };

  // Opens the counters on the calling thread; read them only there.
  ThreadCounters();
  ~ThreadCounters();
  ThreadCounters(const ThreadCounters&) = delete;
  ThreadCounters& operator=(const ThreadCounters&) = delete;

  bool Has(Counter c) const { return mHas[c]; }
  // Read just before and just after a call; allocate nothing. The CPU time is read last before
  // the call and first after it, so it leaves out the reading of the other counters.
  Sample Before() const;
  Sample After() const;

private:
  int64_t CpuNs() const;
  void ReadRest(Sample& s) const;

  // Two perf event groups, the kernel's software counters and the processor's own, each read
  // whole through its leader.
  int mSoftware = -1;
  int mHardware = -1;
  // Each perf counter's descriptor and where it sits in its group's read-out, or -1.
  int mFd[kCounterCount] = {};
  int mSlot[kCounterCount] = {};
  bool mHas[kCounterCount] = {};
};

}  // namespace zelk
