#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk {

// A plug-in library opened the way a host opens it: dlopen, then the exported entry point.
struct PluginLibrary {
  using Entry = AEffect* (*)(audioMasterCallback);

  void* handle = nullptr;
  Entry entry = nullptr;
  std::string error;

  explicit PluginLibrary(const char* path) {
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      error = dlerror();
      return;
    }
    entry = reinterpret_cast<Entry>(dlsym(handle, "VSTPluginMain"));
    if (!entry) error = "no VSTPluginMain";
  }
  ~PluginLibrary() {
    if (handle) dlclose(handle);
  }
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;
};

// The names a shared library exports (its defined dynamic symbols), sorted.
inline std::vector<std::string> DefinedDynamicSymbols(const std::string& path) {
  const std::string command = "nm -D --defined-only '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> symbols;
  if (!pipe) return symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::string s(line);
    s.erase(s.find_last_not_of("\n") + 1);
    symbols.push_back(s.substr(s.find_last_of(' ') + 1));
  }
  std::sort(symbols.begin(), symbols.end());
  return symbols;
}

}  // namespace zelk
