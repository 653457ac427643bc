#include "tests/windows/PluginModule.h"

namespace zelk {

PluginModule::PluginModule(const std::string& path) : mPath(path) {
  // A missing or foreign DLL must come back as an error code, not as a message box.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  SetLastError(0);
  mModule = LoadLibraryA(path.c_str());
  if (!mModule) mLoadError = GetLastError();
  SetErrorMode(previous);
}

PluginModule::~PluginModule() {
  if (mModule) FreeLibrary(mModule);
}

PluginModule::Entry PluginModule::Export(const char* name) const {
  if (!mModule) return nullptr;
  return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(mModule, name)));
}

}  // namespace zelk
