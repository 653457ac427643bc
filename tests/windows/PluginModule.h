#pragma once

#include <windows.h>

#include <string>

#include "plug/VstAbi.h"

namespace zelk {

// A plug-in DLL loaded the way a Windows host loads it: LoadLibrary, then the exported entry.
class PluginModule {
public:
  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback host);

  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool Loaded() const { return mModule != nullptr; }
  // GetLastError of a failed LoadLibrary; 0 when it loaded.
  DWORD LoadError() const { return mLoadError; }
  HMODULE Handle() const { return mModule; }
  const std::string& Path() const { return mPath; }
  // The exported function of that name, or null.
  Entry Export(const char* name) const;

private:
  std::string mPath;
  HMODULE mModule = nullptr;
  DWORD mLoadError = 0;
};

}  // namespace zelk
