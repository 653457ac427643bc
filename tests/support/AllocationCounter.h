#pragma once

namespace zelk {

// Counts heap calls while armed. The test executable that links AllocationCounter.cpp takes
// over operator new and delete in all their forms and the C allocator (malloc, calloc, realloc,
// free and the aligned forms), forwarding to the C library's own, so calls made inside loaded
// plug-in libraries count too; it must not be combined with a sanitizer, which replaces them.
//
// Two tallies: every allocation and free on any thread (for code that may hand work to other
// threads), and the allocations of the calling thread alone (for a test whose process runs
// other threads that are not the code under test).
class AllocationCounter {
public:
  static void Arm();
  static void Disarm();
  // Allocations and frees on any thread while armed, since the process started.
  static long Count();
  // Allocations on the calling thread while armed, since the thread started.
  static long ThreadAllocations();

  // Armed for its lifetime.
  class Armed {
  public:
    Armed() { Arm(); }
    ~Armed() { Disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
  };

  // Nothing the calling thread does counts during its lifetime: calls into the test's own code
  // (a recording host) from the code under test.
  class Paused {
  public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

  private:
    bool mPrevious;
  };
};

}  // namespace zelk
