#pragma once

// Counts heap allocations and frees, on any thread, while armed. The test executable that links
// AllocationCounter.cpp takes over operator new and delete in all their forms and the C
// allocator (malloc, calloc, realloc, free and the aligned forms), forwarding to the C
// library's own; it must not be combined with a sanitizer, which replaces them too.
class AllocationCounter {
public:
  static void Arm();
  static void Disarm();
  // Allocations and frees counted while armed, since the process started.
  static long Count();
};
