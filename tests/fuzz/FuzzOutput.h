#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// Writes values in the form FuzzInput reads them: the seed corpora are made with it.
class FuzzOutput {
public:
  FuzzOutput& Byte(uint8_t v);
  FuzzOutput& U16(uint16_t v);
  FuzzOutput& I32(int32_t v);
  FuzzOutput& I64(int64_t v);
  // Raw-bit forms of the Any reads.
  FuzzOutput& AnyFloat(float v);
  FuzzOutput& AnyDouble(double v);
  FuzzOutput& AnyInt(int32_t v);
  FuzzOutput& AnyWide(int64_t v);
  FuzzOutput& Bytes(const std::vector<uint8_t>& bytes);
  FuzzOutput& Text(const std::string& text);

  const std::vector<uint8_t>& Data() const { return mData; }

private:
  std::vector<uint8_t> mData;
};

}  // namespace zelk
