#pragma once

#include <cstdint>

namespace zelk {

// The host-call harness's passes over whole buffers, in a file of their own so a fuzz build can
// leave their loop counters untraced: what they compare tells the fuzzer nothing.

// Reads every byte the plug-in handed out, so memory it does not own shows up under
// AddressSanitizer.
uint8_t TouchBytes(const void* data, intptr_t size);

// Whether every sample of a block is a finite number within the output limiter's ceiling.
bool SamplesInBounds(const float* samples, int n);
bool SamplesInBounds(const double* samples, int n);

}  // namespace zelk
