#include "tests/support/InProcessEffect.h"

#include <stdexcept>

#include "plug/VstEntry.h"
#include "synth/SynthPlug.h"

using zelk::plug::IPlugVST;
using zelk::plug::MakePlug;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

// VSTPluginMain's steps, without the library's construction lock: the tests make their
// instances on one thread.
AEffect* MakeInProcess(audioMasterCallback host) {
  IPlugVST* plug = MakePlug(host);
  if (!plug) return nullptr;
  plug->EnsurePreset();
  AEffect* effect = plug->Effect();
  if (effect->numPrograms < 1) effect->numPrograms = 1;
  return effect;
}

}  // namespace

InProcessEffect::InProcessEffect(audioMasterCallback host) : PluginInstance(&MakeInProcess, host) {
  if (!Effect()) throw std::runtime_error("MakePlug gave no instance");
}

SynthPlug& InProcessEffect::Plug() const { return *static_cast<SynthPlug*>(Effect()->object); }

}  // namespace zelk
