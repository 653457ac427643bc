#include "plug/VstEntry.h"

#include <new>

#include "plug/ILock.h"
#include "plug/IPlugVST.h"

using zelk::platform::ILock;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugVST;
using zelk::plug::MakePlug;

// Instances are never constructed concurrently. The lock is created on first use and goes
// with the library.
static ILock& ConstructionLock() {
  static ILock lock;
  return lock;
}

extern "C" VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
  ILockGuard guard(ConstructionLock());
  IPlugVST* plug = nullptr;
  try {
    plug = MakePlug(host);
  } catch (...) {
    return nullptr;
  }
  if (!plug) return nullptr;
  plug->EnsurePreset();
  AEffect* effect = plug->Effect();
  if (effect->numPrograms < 1) effect->numPrograms = 1;
  return effect;
}

#if !defined(_WIN32)
// The older hosts' entry name. C++ does not let a function called main return a pointer, so
// the symbol is given by its assembler name; Windows builds export it through the .def file.
extern "C" VST_EXPORT AEffect* VSTMainAlias(audioMasterCallback host) __asm__("main");
extern "C" VST_EXPORT AEffect* VSTMainAlias(audioMasterCallback host) {
  return VSTPluginMain(host);
}
#endif
