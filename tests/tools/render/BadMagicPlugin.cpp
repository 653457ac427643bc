// A library whose entry point returns a record without the VST magic.
#include "plug/VstAbi.h"

namespace {
AEffect record{};
}

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  record.magic = 0x12345678;
  return &record;
}
