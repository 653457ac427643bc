/*
 * Creates the synthesizer for the framework, passing the host callback on.
 */
#include "plug/VstEntry.h"
#include "synth/SynthPlug.h"

namespace zelk::plug {

IPlugVST* MakePlug(audioMasterCallback host) { return new synth::SynthPlug(host); }

}  // namespace zelk::plug
