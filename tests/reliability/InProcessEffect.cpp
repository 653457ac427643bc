/*
 * Builds a plug-in through MakePlug, keeps just its AEffect, and sends later requests through that
 * structure's dispatcher. The destructor's effClose is the only cleanup here, so no caller may
 * send effClose itself.
 */
#include "tests/reliability/InProcessEffect.h"

#include <stdexcept>

#include "plug/VstEntry.h"
#include "synth/SynthPlug.h"

InProcessEffect::InProcessEffect(audioMasterCallback host) {
  IPlugVST* plug = MakePlug(host);
  if (!plug) throw std::runtime_error("MakePlug gave no instance");
  plug->EnsurePreset();
  mEffect = plug->Effect();
  // Guarantees that at least one program is announced, even when the plug-in reports zero.
  if (mEffect->numPrograms < 1) mEffect->numPrograms = 1;
}

InProcessEffect::~InProcessEffect() { Dispatch(effClose); }

// The cast is unchecked: object must point to a SynthPlug.
SynthPlug& InProcessEffect::Plug() const { return *static_cast<SynthPlug*>(mEffect->object); }

intptr_t InProcessEffect::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                   float opt) const {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::vector<uint8_t> InProcessEffect::Chunk(bool bank) const {
  void* data = nullptr;
  // Index 0 asks for the whole bank, 1 for the current program; SetChunk uses the same mapping.
  const intptr_t size = Dispatch(effGetChunk, bank ? 0 : 1, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t InProcessEffect::SetChunk(const std::vector<uint8_t>& bytes, bool bank) const {
  return Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(bytes.size()),
                  const_cast<uint8_t*>(bytes.data()));
}
