/*
 * Replaces the C and C++ allocation functions of the whole program so a test can count heap use.
 * Each replacement notes the call and passes it to the C library's own allocator. Calls count only
 * while the counter is armed and the calling thread is not paused.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

using zelk::AllocationCounter;

// The C library's allocator under its internal names, which stay reachable when the program
// defines malloc and friends itself.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> gArmed{false};
// Counts allocations and frees of all threads together, whereas tAllocations counts the
// allocations of one thread and no frees.
std::atomic<long> gCount{0};
thread_local bool tPaused = false;
thread_local long tAllocations = 0;

// Relaxed order is enough because no other data depends on the flag; a call on another thread
// close to Arm or Disarm may fall on either side.
bool Counting() { return gArmed.load(std::memory_order_relaxed) && !tPaused; }

void Note() {
  if (!Counting()) return;
  gCount.fetch_add(1, std::memory_order_relaxed);
  ++tAllocations;
}

void NoteFree() {
  if (Counting()) gCount.fetch_add(1, std::memory_order_relaxed);
}

// Goes straight to the library's allocator: calling malloc here would count each new twice.
void* Allocate(std::size_t size) {
  Note();
  // new must return a usable pointer even for size 0, but a malloc of 0 bytes may return null,
  // which would be taken for exhausted memory.
  void* block = __libc_malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Note();
  void* block = __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
  if (!block) throw std::bad_alloc();
  return block;
}

void Release(void* block) {
  // Deleting null frees nothing, so it is not counted.
  if (!block) return;
  NoteFree();
  __libc_free(block);
}

}  // namespace

// Neither arming nor disarming resets the counts, so a measurement is the difference between two
// readings.
void AllocationCounter::Arm() { gArmed = true; }
void AllocationCounter::Disarm() { gArmed = false; }
long AllocationCounter::Count() { return gCount.load(); }
long AllocationCounter::ThreadAllocations() { return tAllocations; }

// Remembers the earlier state so that pauses can nest: the inner one's end leaves the outer one in
// force. Only the current thread is affected.
AllocationCounter::Paused::Paused() : mPrevious(tPaused) { tPaused = true; }
AllocationCounter::Paused::~Paused() { tPaused = mPrevious; }

extern "C" {

void* malloc(std::size_t size) {
  Note();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Note();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  // Counts as one allocation, whether the block grows, moves or the call fails.
  Note();
  return __libc_realloc(block, size);
}

void free(void* block) {
  if (!block) return;
  NoteFree();
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Note();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Note();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  Note();
  void* block = __libc_memalign(alignment, size);
  // Reports failure through the return value and leaves *out untouched.
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms hand a null from the library on to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}

// All forms can share Release, because __libc_free takes blocks from both the plain and the
// aligned allocator and needs neither size nor alignment.
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
