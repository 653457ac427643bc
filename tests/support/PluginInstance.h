#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk {

// A plug-in instance as a host holds it: made through an entry point (a loaded library's
// VSTPluginMain, on Linux or in the Windows test host, or the synthesizer linked into the
// test), used only through its AEffect, and closed with effClose when this goes. The host calls
// the suites make on it are here once.
class PluginInstance {
public:
  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback host);

  // Effect() is null when there is no entry point or it gives no instance.
  PluginInstance(Entry entry, audioMasterCallback host);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  AEffect* Effect() const { return mEffect; }
  bool Valid() const { return mEffect != nullptr; }
  // Made by Zelk, by its unique ID.
  bool IsZelk() const;

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) const;
  // The text an opcode writes into a host buffer, or "unchanged" when it writes none.
  std::string Text(int32_t opcode, int32_t index = 0, intptr_t value = 0, float opt = 0.0f) const;
  float Get(int32_t index) const;
  void Set(int32_t index, float value) const;
  // Every parameter's normalised value, through getParameter.
  std::vector<float> Params() const;
  // The chunk effGetChunk hands out, copied; empty when it gives none.
  std::vector<uint8_t> Chunk(bool bank) const;
  // Hands the plug-in a copy of its own, as a host's buffer.
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank) const;
  // What a host calls before it plays: effOpen, the sample rate, the block size, resumed.
  void Start(float sampleRate, int blockFrames) const;
  // One MIDI message through effProcessEvents; its result.
  intptr_t SendMidi(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames = 0) const;

private:
  AEffect* mEffect;
};

}  // namespace zelk
