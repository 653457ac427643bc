#pragma once

#include <cstdint>

namespace zelk {

// What the calling thread itself has used so far: its CPU time and how often it gave up the
// processor of its own accord (a lock, a wait, a blocking call). Read around a process call, the
// two tell the plug-in's own work and its waits apart from the time the machine took the thread
// off the processor, which neither counts. Linux only; elsewhere Available() is false.
namespace ThreadUsage {

struct Sample {
  int64_t cpuNs = 0;
  int64_t waits = 0;
};

bool Available();
Sample Now();

}  // namespace ThreadUsage

}  // namespace zelk
