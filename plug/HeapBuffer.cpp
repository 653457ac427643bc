/*
 * Manages a malloc block whose allocation is usually larger than the size in use. Resize and
 * Reserve take the new allocation from AllocationFor and leave the move to Reallocate. Resize
 * reports no error, so callers compare Size() with what they asked for.
 */
#include "plug/HeapBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace zelk::plug {

HeapBuffer::HeapBuffer(int granularity, int minimum)
    : mGranularity(granularity), mMinimum(minimum) {}

HeapBuffer::~HeapBuffer() { std::free(mData); }

HeapBuffer::HeapBuffer(HeapBuffer&& other) noexcept
    : mData(other.mData),
      mGranularity(other.mGranularity),
      mAllocated(other.mAllocated),
      mSize(other.mSize),
      mMinimum(other.mMinimum) {
  // The source is left empty, so its destructor frees nothing.
  other.mData = nullptr;
  other.mAllocated = other.mSize = 0;
}

HeapBuffer& HeapBuffer::operator=(HeapBuffer&& other) noexcept {
  // Without this test a self-move would free the block it is about to keep.
  if (this != &other) {
    std::free(mData);
    mData = other.mData;
    mGranularity = other.mGranularity;
    mAllocated = other.mAllocated;
    mSize = other.mSize;
    mMinimum = other.mMinimum;
    other.mData = nullptr;
    other.mAllocated = other.mSize = 0;
  }
  return *this;
}

int HeapBuffer::AllocationFor(int n) const {
  int g = std::max(n / 2, mGranularity);
  int alloc;
  if (mGranularity < 4096) {
    alloc = g + n;
  } else {
    // Rounding down loses at most 4095 bytes and g adds at least 4096, so the result always
    // exceeds n. For n = 10000: g = 5000 becomes 4096, 14192 rounds down to 12288, and the
    // allocation is 12192.
    g = std::clamp(g & ~4095, 4096, 0x400000);
    alloc = ((g + n + 96) & ~4095) - 96;
  }
  return std::max(alloc, mMinimum);
}

void* HeapBuffer::Resize(int newSize, bool allowShrink) {
  if (newSize < 0 || newSize > kMaxSize) return Data();
  if (newSize == mSize) return Data();
  const bool grow = newSize > mAllocated;
  // Shrinks only when well over half is unused and the gap exceeds four granules, so small changes
  // do not reallocate. With 12192 allocated and granularity 4096 the last limit is negative, so
  // the block stays.
  const bool shrink = allowShrink && newSize < mSize && newSize < mAllocated / 2 &&
                      newSize < mAllocated - 4 * mGranularity;
  if ((grow || shrink) && !Reallocate(AllocationFor(newSize), std::min(mSize, newSize))) {
    return Data();
  }
  mSize = newSize;
  return Data();
}

bool HeapBuffer::Reserve(int n) {
  if (n < 0 || n > kMaxSize) return false;
  return n <= mAllocated || Reallocate(AllocationFor(n), mSize);
}

bool HeapBuffer::Reallocate(int alloc, int keep) {
  if (alloc == mAllocated) return true;
  void* block = std::realloc(mData, static_cast<std::size_t>(alloc));
  if (!block) {
    // A failed realloc leaves the old block valid, so a fresh block is tried and the kept bytes
    // are copied over.
    block = std::malloc(static_cast<std::size_t>(alloc));
    if (!block) return false;
    if (mData) std::memcpy(block, mData, static_cast<std::size_t>(keep));
    std::free(mData);
  }
  mData = block;
  mAllocated = alloc;
  return true;
}

}  // namespace zelk::plug
