#pragma once

// Counts heap allocations made on the calling thread while counting is switched on. The test
// executable that links CountingAllocator.cpp replaces the global operator new family and
// malloc, calloc and realloc, so allocations made inside loaded plug-in libraries count too.
namespace CountingAllocator {

long Count();
void Reset();
// Returns the previous state.
bool SetCounting(bool on);

// Switches counting on for its lifetime (or off, for calls into code that may allocate).
class Scope {
public:
  explicit Scope(bool on) : mPrevious(SetCounting(on)) {}
  ~Scope() { SetCounting(mPrevious); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

private:
  bool mPrevious;
};

}  // namespace CountingAllocator
