#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"
#include "tests/windows/PluginModule.h"

// One plug-in instance made through the module's entry point, driven only through the AEffect
// callbacks, and closed with effClose when it goes.
class PluginInstance {
public:
  explicit PluginInstance(PluginModule::Entry entry);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  AEffect* Effect() const { return mEffect; }
  bool Valid() const { return mEffect != nullptr; }
  bool IsZelk() const;

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);
  // The text an opcode writes into a host buffer; "unchanged" when it writes nothing.
  std::string Text(int32_t opcode, int32_t index = 0, intptr_t value = 0, float opt = 0.0f);

  float Get(int32_t index);
  void Set(int32_t index, float value);
  std::vector<float> Params();

  std::vector<uint8_t> Chunk(bool bank);
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank);

  // effOpen, sample rate, block size, then resumes processing.
  void Start(float sampleRate, int32_t blockFrames);
  // One MIDI message through effProcessEvents; its result.
  intptr_t SendMidi(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames = 0);

private:
  AEffect* mEffect = nullptr;
};
