/*
 * Turns raw fuzz bytes into typed values, taken in order through one shared cursor. Integers are
 * built low byte first, so an input reads the same on any machine. Past the end reads give zeros,
 * so callers need no length checks.
 */
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstring>

#include "tests/fuzz/FuzzValues.h"

namespace zelk {

void FuzzInput::Read(void* out, std::size_t n) {
  // mPos may pass mSize, so the inner min keeps the subtraction from wrapping. With 10 bytes and
  // mPos at 8, a read of 4 copies 2 and leaves 2 zeros.
  const std::size_t available = std::min(n, mSize - std::min(mPos, mSize));
  std::memset(out, 0, n);
  if (available) std::memcpy(out, mData + mPos, available);
  mPos += n;
}

uint8_t FuzzInput::Byte() {
  uint8_t v;
  Read(&v, 1);
  return v;
}

uint16_t FuzzInput::U16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t FuzzInput::I32() {
  uint8_t b[4];
  Read(b, 4);
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(b[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

int64_t FuzzInput::I64() {
  uint8_t b[8];
  Read(b, 8);
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
  return static_cast<int64_t>(u);
}

// A selector below the table's count costs one byte in all; any other takes four more as raw bits,
// so NaNs and infinities can come out.
float FuzzInput::AnyFloat() {
  const uint8_t selector = Byte();
  if (selector < fuzzvalues::kFloatCount) return fuzzvalues::kFloats[selector];
  const uint32_t bits = static_cast<uint32_t>(I32());
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

double FuzzInput::AnyDouble() {
  const uint8_t selector = Byte();
  if (selector < fuzzvalues::kDoubleCount) return fuzzvalues::kDoubles[selector];
  const uint64_t bits = static_cast<uint64_t>(I64());
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

int32_t FuzzInput::AnyInt() {
  const uint8_t selector = Byte();
  if (selector < fuzzvalues::kIntCount) return static_cast<int32_t>(fuzzvalues::kInts[selector]);
  return I32();
}

int64_t FuzzInput::AnyWide() {
  const uint8_t selector = Byte();
  if (selector < fuzzvalues::kIntCount) return fuzzvalues::kInts[selector];
  return I64();
}

std::vector<uint8_t> FuzzInput::Bytes(std::size_t maxLen) {
  const std::size_t n = std::min<std::size_t>(U16(), maxLen);
  std::vector<uint8_t> bytes(n);
  if (n) Read(bytes.data(), n);
  return bytes;
}

// Bytes after the first zero are consumed but dropped; without a zero, find gives npos and substr
// keeps everything.
std::string FuzzInput::Text(std::size_t maxLen) {
  const std::vector<uint8_t> bytes = Bytes(maxLen);
  std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find('\0'));
}

}  // namespace zelk
