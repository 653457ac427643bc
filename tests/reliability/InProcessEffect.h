#pragma once

#include <cstdint>
#include <vector>

#include "plug/VstAbi.h"

class SynthPlug;

// One SynthPlug made the way the exported entry point makes it (MakePlug, then a preset for a
// plug-in that has none) and used only through its AEffect, as a host uses it. The instance is
// closed with effClose when this goes.
class InProcessEffect {
public:
  explicit InProcessEffect(audioMasterCallback host);
  ~InProcessEffect();
  InProcessEffect(const InProcessEffect&) = delete;
  InProcessEffect& operator=(const InProcessEffect&) = delete;

  AEffect* Effect() const { return mEffect; }
  SynthPlug& Plug() const;

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) const;
  // The chunk effGetChunk hands out, copied; empty when it gives none.
  std::vector<uint8_t> Chunk(bool bank) const;
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank) const;

private:
  AEffect* mEffect = nullptr;
};
