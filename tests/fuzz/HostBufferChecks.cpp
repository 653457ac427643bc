/*
 * Reads whole buffers: a volatile byte walk that the compiler cannot drop, and a bounds search
 * whose negative result means no sample failed.
 */
#include "tests/fuzz/HostBufferChecks.h"

#include "tests/support/AudioBounds.h"

namespace zelk {

uint8_t TouchBytes(const void* data, intptr_t size) {
  uint8_t sum = 0;
  for (intptr_t i = 0; i < size; ++i) sum ^= static_cast<const volatile uint8_t*>(data)[i];
  return sum;
}

bool SamplesInBounds(const float* samples, int n) { return FirstSampleOutOfBounds(samples, n) < 0; }

bool SamplesInBounds(const double* samples, int n) {
  return FirstSampleOutOfBounds(samples, n) < 0;
}

}  // namespace zelk
