#pragma once

#include "plug/IPlugVST.h"
#include "synth/EngineBinding.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/SynthEngine.h"

namespace zelk::synth {

// The engine inside a VST 2.4 instrument with the synthesizer's 58 parameters and factory bank:
// the framework's operations reach the engine through its binding. What the engine shows in an
// editor is left to the plug-in on top.
class EnginePlug : public plug::IPlugVST, public zelk::engine::EditorHooks {
public:
  EnginePlug(audioMasterCallback host, const char* channelIOStr, int nPresets,
             const char* effectName, const char* vendorName, int vendorVersion, int uniqueID,
             int vendorID);

  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const platform::IMidiEvent& event) override;

  const zelk::engine::SynthEngine& Engine() const { return mBinding.Engine(); }
  zelk::engine::SynthEngine& Engine() { return mBinding.Engine(); }

private:
  zelk::synth::EngineBinding mBinding{*this, *this};
};

}  // namespace zelk::synth
