#pragma once

#include <cstdint>
#include <string>

#include "plug/HeapBuffer.h"

namespace zelk::plug {

// Byte buffer with little-endian put and get operations. Puts append at the end; gets take a
// position and return the position after what they read, or -1 when the position is negative
// or the data would end past the size.
class IStateBlob {
public:
  static constexpr int32_t kChunkMagic = 0x70666674;
  static constexpr int32_t kChunkVersion = 0x00010000;

  // granularity as HeapBuffer's: below 4096 the buffer grows from the size it needs, not in
  // whole pages.
  explicit IStateBlob(int granularity = 4096) : mBytes(granularity) {}

  int Size() const { return mBytes.Size(); }
  const uint8_t* Data() const { return static_cast<const uint8_t*>(mBytes.Data()); }
  void Clear() { mBytes.Resize(0); }
  // Room for n bytes in all, so puts up to that size allocate nothing (see HeapBuffer::Reserve).
  bool Reserve(int n) { return mBytes.Reserve(n); }
  // Replaces the contents by a copy of n bytes; false when the buffer could not grow.
  bool Assign(const void* data, int n);

  // Each put returns false when the buffer could not grow (the size is then unchanged).
  bool PutBytes(const void* data, int n);
  bool PutInt(int32_t v);
  bool PutDouble(double v);
  // n doubles in a row, as n PutDouble calls would write them, growing the buffer once.
  bool PutDoubles(const double* v, int n);
  bool PutByte(uint8_t v);
  bool PutStr(const std::string& text);

  int GetBytes(void* out, int n, int pos) const;
  int GetInt(int32_t* v, int pos) const;
  int GetDouble(double* v, int pos) const;
  int GetByte(uint8_t* v, int pos) const;
  // Reads a 32-bit length L and L characters (text stops early at a zero byte). The text is
  // set only when L > 0 and all L characters lie inside the data; returns pos + 4 + L.
  int GetStr(std::string* text, int pos) const;

  bool WriteChunkHeader();
  // Reads the header at *pos: advances past it and returns its version, or returns 0 and
  // leaves *pos when the magic is absent (*pos becomes -1 when the version is cut off).
  int32_t ReadChunkHeader(int* pos) const;

private:
  HeapBuffer mBytes;
};

}  // namespace zelk::plug
