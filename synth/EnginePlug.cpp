/*
 * Builds the instrument from the parameter table and the factory bank, then passes the framework's
 * reset, parameter, audio and MIDI calls straight on to the engine's binding.
 */
#include "synth/EnginePlug.h"

#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"

using zelk::platform::IMidiEvent;
using zelk::plug::IPlugVST;

namespace zelk::synth {

EnginePlug::EnginePlug(audioMasterCallback host, const char* channelIOStr, int nPresets,
                       const char* effectName, const char* vendorName, int vendorVersion,
                       int uniqueID, int vendorID)
    : IPlugVST(host, kParamCount, channelIOStr, nPresets, effectName, "", vendorName, vendorVersion,
               uniqueID, vendorID, 0, true, true, true) {
  DefineParamsFromTable(*this);
  // Runs after the definitions because a preset takes the live value of any parameter it leaves
  // out, which at this point is the table default.
  FillFactoryBank(*this);
}

void EnginePlug::ResetProcessing() { mBinding.ResetProcessing(); }

void EnginePlug::ParamChanged(int paramIndex) { mBinding.ParamChanged(paramIndex); }

void EnginePlug::RenderBlock(double**, double** outputs, int frames) {
  mBinding.RenderBlock(outputs, frames);
}

void EnginePlug::HandleMidiEvent(const IMidiEvent& event) { mBinding.HandleMidiEvent(event); }

}  // namespace zelk::synth
