/*
 * Creates the plug-in as a TestPlug and returns the new instance.
 */
#include "plug/VstEntry.h"
#include "tests/abi/TestPlug.h"

namespace zelk::plug {

IPlugVST* MakePlug(audioMasterCallback host) { return new TestPlug(host); }

}  // namespace zelk::plug
