#pragma once

#include <cstdint>

namespace zelk {

// What the probe plug-in saw of its host, read by in-process tests through effVendorSpecific
// with index kProbeVendorIndex, which returns the address of the probe's record.
constexpr int32_t kProbeVendorIndex = 0x70726F62;  // 'prob'

struct ProbeObservations {
  static constexpr int kMaxEvents = 4096;
  static constexpr int kMaxBlocks = 4096;

  struct Delivery {
    int64_t blockStart;  // frames processed before the block the event came with
    int32_t deltaFrames;
    uint8_t bytes[3];
  };
  struct Transport {
    double samplePos;
    double ppqPos;
    double tempo;
    double barStartPos;
    int32_t numerator;
    int32_t denominator;
    int32_t flags;
  };

  intptr_t hostVersion;
  char productName[64];
  intptr_t vendorVersion;
  float sampleRate;
  intptr_t blockSize;
  int32_t mainsOn;
  int32_t mainsOff;
  int32_t events;
  Delivery delivered[kMaxEvents];
  int32_t blocks;
  int32_t largestBlock;
  Transport transport[kMaxBlocks];
  int32_t doubleBlocks;
};

}  // namespace zelk
