#pragma once

namespace zelk {

// Watches the processor's sticky "denormal operand" flag, which every floating-point operation
// on a subnormal number raises: a count of such operations that no load on the machine can
// change, unlike a timing. Only x86 (SSE) has the flag; elsewhere Supported() is false.
class DenormalWatch {
public:
  static bool Supported();
  // Clears the flag for the calling thread.
  static void Clear();
  // Whether an operation on the calling thread has met a subnormal operand since Clear.
  static bool Seen();
};

}  // namespace zelk
