#pragma once

#include "plug/VstAbi.h"

namespace zelk::plug {

class IPlugVST;

// Made by the product the library is built for: constructs one plug-in instance bound to the
// host callback, or returns null.
IPlugVST* MakePlug(audioMasterCallback host);

}  // namespace zelk::plug

#if defined(_WIN32)
#define VST_EXPORT
#else
#define VST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback host);
