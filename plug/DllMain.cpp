/*
 * Keeps the module handle that Windows passes to DllMain at process attach, for PluginModuleHandle
 * to return later.
 */
#include "plug/DllMain.h"

#include <windows.h>

static HINSTANCE gPluginModule = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) gPluginModule = module;
  return TRUE;
}

namespace zelk::plug {

void* PluginModuleHandle() { return gPluginModule; }

}  // namespace zelk::plug
