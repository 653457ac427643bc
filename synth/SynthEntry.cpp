/*
 * Makes the library's plug-in: a new SynthPlug for each call.
 */
#include "plug/VstEntry.h"
#include "synth/SynthPlug.h"

IPlugVST* MakePlug(audioMasterCallback host) { return new SynthPlug(host); }
