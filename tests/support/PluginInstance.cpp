#include "tests/support/PluginInstance.h"

PluginInstance::PluginInstance(Entry entry, audioMasterCallback host) : mEffect(entry(host)) {}

PluginInstance::~PluginInstance() {
  if (mEffect) Dispatch(effClose);
}

intptr_t PluginInstance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) const {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string PluginInstance::Text(int32_t opcode, int32_t index) const {
  char text[256] = "unchanged";
  Dispatch(opcode, index, 0, text);
  return text;
}

std::vector<uint8_t> PluginInstance::Chunk(bool bank) const {
  void* data = nullptr;
  const intptr_t size = Dispatch(effGetChunk, bank ? 0 : 1, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t PluginInstance::SetChunk(const std::vector<uint8_t>& bytes, bool bank) const {
  return Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(bytes.size()),
                  const_cast<uint8_t*>(bytes.data()));
}

void PluginInstance::Start(float sampleRate, int blockFrames) const {
  Dispatch(effOpen);
  Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
  Dispatch(effSetBlockSize, 0, blockFrames);
  Dispatch(effMainsChanged, 0, 1);
}

std::vector<float> PluginInstance::Params() const {
  std::vector<float> values;
  for (int i = 0; i < mEffect->numParams; ++i) values.push_back(mEffect->getParameter(mEffect, i));
  return values;
}
