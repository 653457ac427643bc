/*
 * Looks up the dialog, network and shell functions at run time.
 */
#include "graphics/win32/SystemFunctions.h"

#include <string>

namespace zelk::graphics {

namespace {

// The full path keeps a library of the same name in another folder from being loaded. The module
// is not freed, so the pointer stays valid.
template <typename Function>
Function* Find(const char* library, const char* name) {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  HMODULE module = LoadLibraryA((std::string(folder, length) + "\\" + library).c_str());
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const SystemFunctions& SystemFunctions::Get() {
  // Filled once, on the first call. A function not found stays null, so callers test before use.
  static const SystemFunctions functions{
      Find<decltype(GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA"),
      Find<decltype(GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA"),
      Find<decltype(ChooseColorA)>("comdlg32.dll", "ChooseColorA"),
      Find<decltype(InternetGetConnectedState)>("wininet.dll", "InternetGetConnectedState"),
      Find<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA"),
  };
  return functions;
}

}  // namespace zelk::graphics
