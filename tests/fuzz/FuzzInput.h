#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// Reads typed values from the front of a fuzz input. Past the end every read gives zeros, so a
// decoder never needs to check for the end in the middle of a record.
class FuzzInput {
public:
  FuzzInput(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

  bool Empty() const { return mPos >= mSize; }

  uint8_t Byte();
  uint16_t U16();
  int32_t I32();
  int64_t I64();
  // A value from the table of edge values (FuzzValues.h) or raw bits, as the selector byte
  // says: any float or double, NaN, infinities and subnormals included.
  float AnyFloat();
  double AnyDouble();
  int32_t AnyInt();
  int64_t AnyWide();
  // A U16 length, limited to maxLen, then that many bytes.
  std::vector<uint8_t> Bytes(std::size_t maxLen);
  std::string Text(std::size_t maxLen);

private:
  void Read(void* out, std::size_t n);

  const uint8_t* mData;
  std::size_t mSize;
  std::size_t mPos = 0;
};

}  // namespace zelk
