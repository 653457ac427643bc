#pragma once

#include <dlfcn.h>

#include <string>

#include "plug/VstAbi.h"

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
