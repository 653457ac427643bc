/*
 * Appends values to a growing byte buffer and reads them back by position, in little-endian order
 * on every machine. The integer, byte and string puts go through PutBytes, and the gets through
 * GetBytes, so the bounds checks sit there; PutDoubles has its own. Reads chain by passing each
 * returned position to the next get.
 */
#include "plug/IStateBlob.h"

#include <cstring>
#include <limits>

namespace zelk::plug {

// data must not point into this blob, since resizing comes before the copy.
bool IStateBlob::Assign(const void* data, int n) {
  mBytes.Resize(n);
  if (mBytes.Size() != n) return false;
  if (n > 0) std::memcpy(mBytes.Data(), data, static_cast<std::size_t>(n));
  return true;
}

bool IStateBlob::PutBytes(const void* data, int n) {
  const int old = mBytes.Size();
  // Compares by subtraction, because old + n could overflow an int.
  if (n < 0 || n > std::numeric_limits<int>::max() - old) return false;
  mBytes.Resize(old + n, false);
  if (mBytes.Size() != old + n) return false;
  if (n > 0)
    std::memcpy(static_cast<uint8_t*>(mBytes.Data()) + old, data, static_cast<std::size_t>(n));
  return true;
}

// Stored formats are little-endian; the byte order is spelled out so a big-endian host would
// read the same chunks.
bool IStateBlob::PutInt(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  return PutBytes(b, 4);
}

bool IStateBlob::PutDouble(double v) { return PutDoubles(&v, 1); }

bool IStateBlob::PutDoubles(const double* v, int n) {
  const int old = mBytes.Size();
  // Divided by 8 for the same reason: 8 * n is computed only once it is known to fit.
  if (n < 0 || n > (std::numeric_limits<int>::max() - old) / 8) return false;
  mBytes.Resize(old + 8 * n, false);
  if (mBytes.Size() != old + 8 * n) return false;
  uint8_t* out = static_cast<uint8_t*>(mBytes.Data()) + old;
  for (int k = 0; k < n; ++k) {
    uint64_t u;
    std::memcpy(&u, &v[k], 8);
    // Lowest byte first: 1.0 has the bits 0x3FF0000000000000 and is written as six zero bytes,
    // then F0, 3F.
    for (int i = 0; i < 8; ++i) *out++ = uint8_t(u >> (8 * i));
  }
  return true;
}

bool IStateBlob::PutByte(uint8_t v) { return PutBytes(&v, 1); }

bool IStateBlob::PutStr(const std::string& text) {
  const int n = static_cast<int>(text.size());
  const int old = Size();
  if (!PutInt(n)) return false;
  if (!PutBytes(text.data(), n)) {
    // Takes back the length already written, so a failed put leaves no half record.
    mBytes.Resize(old, false);
    return false;
  }
  return true;
}

int IStateBlob::GetBytes(void* out, int n, int pos) const {
  // With 10 bytes, reading 4 at position 8 fails because only 2 remain. Position 10 with n = 0 is
  // allowed.
  if (pos < 0 || n < 0 || pos > Size() || n > Size() - pos) return -1;
  if (n > 0) std::memcpy(out, Data() + pos, static_cast<std::size_t>(n));
  return pos + n;
}

int IStateBlob::GetInt(int32_t* v, int pos) const {
  uint8_t b[4];
  pos = GetBytes(b, 4, pos);
  if (pos >= 0)
    *v = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24));
  return pos;
}

int IStateBlob::GetDouble(double* v, int pos) const {
  uint8_t b[8];
  pos = GetBytes(b, 8, pos);
  if (pos >= 0) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
    std::memcpy(v, &u, 8);
  }
  return pos;
}

int IStateBlob::GetByte(uint8_t* v, int pos) const { return GetBytes(v, 1, pos); }

int IStateBlob::GetStr(std::string* text, int pos) const {
  int32_t len = 0;
  pos = GetInt(&len, pos);
  if (pos < 0) return -1;
  // The stored length is checked against the bytes left before it is used.
  if (len < 0 || len > Size() - pos) return -1;
  if (len > 0) {
    const char* chars = reinterpret_cast<const char*>(Data() + pos);
    text->assign(chars, strnlen(chars, static_cast<std::size_t>(len)));
  }
  return pos + len;
}

bool IStateBlob::WriteChunkHeader() { return PutInt(kChunkMagic) && PutInt(kChunkVersion); }

int32_t IStateBlob::ReadChunkHeader(int* pos) const {
  int32_t magic = 0;
  if (GetInt(&magic, *pos) < 0 || magic != kChunkMagic) return 0;
  int32_t version = 0;
  *pos = GetInt(&version, *pos + 4);
  // A stored version of 0 returns the same as a missing header; only the advanced *pos tells them
  // apart.
  return *pos < 0 ? 0 : version;
}

}  // namespace zelk::plug
