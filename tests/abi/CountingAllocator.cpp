/*
 * Replaces the global allocation functions so that heap requests can be counted per thread. Each
 * replaced allocator first calls Note, which touches nothing but two thread-local variables, and
 * then passes the request to the C library. Deletes are forwarded uncounted, so the result is the
 * number of requests made, not of blocks still live.
 */
#include "tests/abi/CountingAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// The replacements below must call these glibc entry points: calling malloc from its own
// replacement would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

thread_local bool tCounting = false;
thread_local long tCount = 0;

void Note() {
  if (tCounting) ++tCount;
}

void* Allocate(std::size_t size) {
  Note();
  // A zero-size new must return a non-null pointer, but malloc(0) may return null, which would
  // look like exhaustion here.
  void* p = __libc_malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Note();
  void* p = __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace CountingAllocator {

long Count() { return tCount; }
void Reset() { tCount = 0; }
bool SetCounting(bool on) {
  const bool previous = tCounting;
  tCounting = on;
  return previous;
}

}  // namespace CountingAllocator

extern "C" {
void* malloc(std::size_t size) {
  Note();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Note();
  return __libc_calloc(count, size);
}
// Counts one per call, whether the block grows in place or moves.
void* realloc(void* p, std::size_t size) {
  Note();
  return __libc_realloc(p, size);
}
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
// One release function serves every form, since plain and aligned blocks both come from the C
// library's heap.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
