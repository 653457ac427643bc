// zelk-winsystem.exe: an instance of the plug-in loads none of the system libraries its editor
// needs only for dialogs and documents, and each of their functions is found when it is first
// needed. Run under Wine by scripts/test-windows.sh.
#include <windows.h>

#include <string>

#include "graphics/win32/SystemFunctions.h"
#include "synth/SynthPlug.h"
#include "tests/windows/CheckLog.h"

using zelk::graphics::SystemFunctions;

int main() {
  zelk::CheckLog log("system libraries");
  const char* const libraries[] = {"comdlg32.dll", "shell32.dll", "wininet.dll"};
  {
    zelk::synth::SynthPlug plug(nullptr);
    std::string loaded;
    for (const char* library : libraries) {
      if (GetModuleHandleA(library) != nullptr) loaded += std::string(" ") + library;
    }
    log.Expect(loaded.empty(), "an instance loads no dialog, shell or network library",
               "loaded:" + loaded);
  }
  const SystemFunctions& system = SystemFunctions::Get();
  const struct {
    const char* name;
    bool found;
  } functions[] = {
      {"GetOpenFileNameA", system.getOpenFileName != nullptr},
      {"GetSaveFileNameA", system.getSaveFileName != nullptr},
      {"ChooseColorA", system.chooseColour != nullptr},
      {"InternetGetConnectedState", system.connectedState != nullptr},
      {"ShellExecuteA", system.shellExecute != nullptr},
  };
  std::string missing;
  for (const auto& function : functions) {
    if (!function.found) missing += std::string(" ") + function.name;
  }
  log.Expect(missing.empty(), "every function is found when first needed", "missing:" + missing);
  return log.Finish();
}
