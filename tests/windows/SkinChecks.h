#pragma once

#include <string>

#include "tests/windows/CheckLog.h"
#include "tests/windows/PluginModule.h"

namespace zelk {

// The skin compiled into the DLL: every image the resource script names is a resource of type
// "PNG" under its id, holding exactly the bytes of its file.
class SkinChecks {
public:
  SkinChecks(const PluginModule& module, CheckLog& log);
  // scriptPath: the resource script (lines `101 PNG "img/bg.png"`), files relative to its folder.
  void Run(const std::string& scriptPath);

private:
  const PluginModule& mModule;
  CheckLog& mLog;
};

}  // namespace zelk
