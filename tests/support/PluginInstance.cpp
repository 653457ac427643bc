/*
 * Wraps the effect an entry point returns and turns the tests' calls into the dispatcher and
 * parameter calls a host makes. Text and chunks are copied out into the caller's own objects. The
 * effect may be null; the destructor and IsZelk allow for that, but the calls that reach into the
 * effect need a real one.
 */
#include "tests/support/PluginInstance.h"

#include "tests/support/MidiList.h"

namespace zelk {

namespace {

constexpr int32_t kZelkUniqueId = 0x5A656C6B;
// Larger than any text buffer the interface asks a host for.
constexpr std::size_t kTextBuffer = 512;

}  // namespace

PluginInstance::PluginInstance(Entry entry, audioMasterCallback host)
    : mEffect(entry ? entry(host) : nullptr) {}

PluginInstance::~PluginInstance() {
  // Closing is what makes the plug-in release its effect, so mEffect must not be used afterwards.
  if (mEffect) Dispatch(effClose);
}

bool PluginInstance::IsZelk() const { return mEffect && mEffect->uniqueID == kZelkUniqueId; }

intptr_t PluginInstance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) const {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string PluginInstance::Text(int32_t opcode, int32_t index, intptr_t value, float opt) const {
  // The preset text shows when a plug-in wrote nothing, as opposed to writing an empty string.
  char text[kTextBuffer] = "unchanged";
  Dispatch(opcode, index, value, text, opt);
  text[kTextBuffer - 1] = '\0';
  return text;
}

float PluginInstance::Get(int32_t index) const { return mEffect->getParameter(mEffect, index); }

void PluginInstance::Set(int32_t index, float value) const {
  mEffect->setParameter(mEffect, index, value);
}

std::vector<float> PluginInstance::Params() const {
  std::vector<float> values;
  for (int32_t i = 0; i < mEffect->numParams; ++i) values.push_back(Get(i));
  return values;
}

std::vector<uint8_t> PluginInstance::Chunk(bool bank) const {
  void* data = nullptr;
  // Index 0 asks for the whole bank, 1 for the current program. The buffer belongs to the plug-in,
  // so its bytes are copied before returning.
  const intptr_t size = Dispatch(effGetChunk, bank ? 0 : 1, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t PluginInstance::SetChunk(const std::vector<uint8_t>& bytes, bool bank) const {
  // The dispatcher takes a writable pointer; the copy keeps the caller's bytes out of the
  // plug-in's reach.
  std::vector<uint8_t> copy(bytes);
  return Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(copy.size()), copy.data());
}

// Sample rate and block size are set before the plug-in is switched on, so it starts processing
// with both known.
void PluginInstance::Start(float sampleRate, int blockFrames) const {
  Dispatch(effOpen);
  Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
  Dispatch(effSetBlockSize, 0, blockFrames);
  Dispatch(effMainsChanged, 0, 1);
}

intptr_t PluginInstance::SendMidi(uint8_t status, uint8_t data1, uint8_t data2,
                                  int32_t deltaFrames) const {
  // The list lives on the stack, so its events are valid just for the duration of this dispatch.
  MidiList list;
  list.Add(deltaFrames, status, data1, data2);
  return Dispatch(effProcessEvents, 0, 0, list.Events());
}

}  // namespace zelk
