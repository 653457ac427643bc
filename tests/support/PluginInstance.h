#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

// A plug-in instance as a host holds it: made through an entry point (a loaded library's
// VSTPluginMain, or the synthesizer linked into the test), used only through its AEffect, and
// closed with effClose when this goes. The host calls the suites make on it are here once.
class PluginInstance {
public:
  using Entry = AEffect* (*)(audioMasterCallback);

  // Effect() is null when the entry point gives no instance.
  PluginInstance(Entry entry, audioMasterCallback host);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  AEffect* Effect() const { return mEffect; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) const;
  // The text an opcode writes, or "unchanged" when it writes none.
  std::string Text(int32_t opcode, int32_t index = 0) const;
  // The chunk effGetChunk hands out, copied; empty when it gives none.
  std::vector<uint8_t> Chunk(bool bank) const;
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank) const;
  // Every parameter's normalised value, through getParameter.
  std::vector<float> Params() const;
  // What a host calls before it plays: effOpen, the sample rate, the block size, resumed.
  void Start(float sampleRate, int blockFrames) const;

private:
  AEffect* mEffect;
};
