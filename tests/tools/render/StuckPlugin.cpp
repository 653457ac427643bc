// A plug-in whose processing never returns, as a hung plug-in's would: the host's block loop
// never gets to look at a stop request.
#include <unistd.h>

#include "plug/VstAbi.h"

namespace {

AEffect record{};

intptr_t Dispatcher(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }
void SetParameter(AEffect*, int32_t, float) {}
float GetParameter(AEffect*, int32_t) { return 0; }

void ProcessReplacing(AEffect*, float**, float**, int32_t) {
  for (;;) pause();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  record.magic = kEffectMagic;
  record.dispatcher = Dispatcher;
  record.setParameter = SetParameter;
  record.getParameter = GetParameter;
  record.processReplacing = ProcessReplacing;
  record.numOutputs = 2;
  record.flags = effFlagsCanReplacing | effFlagsIsSynth;
  return &record;
}
