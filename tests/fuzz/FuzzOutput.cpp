/*
 * Appends values to one byte vector, low byte first, and returns the object from each call so that
 * writes chain into a record. The Any writers put the raw selector in front of the value's bits,
 * so exact values such as -0.0 survive. Nothing in the bytes marks a field's type, so writes must
 * follow the order of the decoder's reads.
 */
#include "tests/fuzz/FuzzOutput.h"

#include <cstring>

#include "tests/fuzz/FuzzValues.h"

namespace zelk {

FuzzOutput& FuzzOutput::Byte(uint8_t v) {
  mData.push_back(v);
  return *this;
}

FuzzOutput& FuzzOutput::U16(uint16_t v) { return Byte(uint8_t(v)).Byte(uint8_t(v >> 8)); }

FuzzOutput& FuzzOutput::I32(int32_t v) {
  // Shifting an unsigned copy gives a negative value its two's complement bytes: -2 becomes FE FF
  // FF FF.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) Byte(uint8_t(u >> (8 * i)));
  return *this;
}

FuzzOutput& FuzzOutput::I64(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) Byte(uint8_t(u >> (8 * i)));
  return *this;
}

FuzzOutput& FuzzOutput::AnyFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return Byte(fuzzvalues::kRaw).I32(static_cast<int32_t>(bits));
}

FuzzOutput& FuzzOutput::AnyDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return Byte(fuzzvalues::kRaw).I64(static_cast<int64_t>(bits));
}

FuzzOutput& FuzzOutput::AnyInt(int32_t v) { return Byte(fuzzvalues::kRaw).I32(v); }

FuzzOutput& FuzzOutput::AnyWide(int64_t v) { return Byte(fuzzvalues::kRaw).I64(v); }

FuzzOutput& FuzzOutput::Bytes(const std::vector<uint8_t>& bytes) {
  U16(static_cast<uint16_t>(bytes.size()));
  mData.insert(mData.end(), bytes.begin(), bytes.end());
  return *this;
}

FuzzOutput& FuzzOutput::Text(const std::string& text) {
  return Bytes(std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace zelk
