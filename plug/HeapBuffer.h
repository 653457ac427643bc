#pragma once

#include <cstring>
#include <type_traits>

namespace zelk::plug {

// Growable heap block. Grows by at least half of the requested size (see Resize), so appending
// one element at a time costs few reallocations; every list and byte buffer of the framework
// is one.
class HeapBuffer {
public:
  // Largest size Resize accepts; keeps the allocation arithmetic inside 32 bits.
  static constexpr int kMaxSize = 1 << 30;

  explicit HeapBuffer(int granularity = 4096, int minimum = 0);
  ~HeapBuffer();
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;
  HeapBuffer(HeapBuffer&& other) noexcept;
  HeapBuffer& operator=(HeapBuffer&& other) noexcept;

  // Sets the size in bytes and returns the contents (null for size 0). Contents survive up to
  // the smaller of the two sizes; new bytes are not cleared. On allocation failure nothing
  // changes and the old contents are returned.
  void* Resize(int newSize, bool allowShrink = true);
  // Makes room for n bytes, allocating as Resize(n) would, and keeps size and contents, so
  // filling the buffer up to n later allocates nothing. False when the room could not be made.
  bool Reserve(int n);

  void* Data() const { return mSize > 0 ? mData : nullptr; }
  int Size() const { return mSize; }
  int Allocated() const { return mAllocated; }
  int Granularity() const { return mGranularity; }

  // The allocation Resize would make for a size of n bytes.
  int AllocationFor(int n) const;

private:
  // Moves the contents into an allocation of alloc bytes, keeping the first keep bytes; false
  // (and nothing changed) when memory runs out.
  bool Reallocate(int alloc, int keep);

  void* mData = nullptr;
  int mGranularity;
  int mAllocated = 0;
  int mSize = 0;
  int mMinimum;
};

// A list of trivially copyable elements kept in a HeapBuffer.
template <typename T>
class HeapArray {
  static_assert(std::is_trivially_copyable_v<T>);

public:
  explicit HeapArray(int granularity = 4096) : mBuffer(granularity) {}

  int Count() const { return mBuffer.Size() / static_cast<int>(sizeof(T)); }
  T* Data() const { return static_cast<T*>(mBuffer.Data()); }
  T& operator[](int i) const { return Data()[i]; }

  // Appends one element; false when the buffer could not grow.
  bool Add(const T& item) {
    const int n = Count();
    mBuffer.Resize((n + 1) * static_cast<int>(sizeof(T)), false);
    if (Count() != n + 1) return false;
    std::memcpy(static_cast<void*>(Data() + n), &item, sizeof(T));
    return true;
  }

  // Sets the element count; false when the buffer could not grow.
  bool Resize(int count, bool allowShrink = true) {
    if (count < 0 || count > HeapBuffer::kMaxSize / static_cast<int>(sizeof(T))) return false;
    mBuffer.Resize(count * static_cast<int>(sizeof(T)), allowShrink);
    return Count() == count;
  }

  void Clear() { mBuffer.Resize(0); }

private:
  HeapBuffer mBuffer;
};

}  // namespace zelk::plug
