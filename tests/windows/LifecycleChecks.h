#pragma once

#include <string>

#include "tests/windows/CheckLog.h"

namespace zelk {

// What hosts do with a plug-in DLL over its life: several instances at once, closed in any
// order, and the DLL unloaded and loaded again in the same process (as plug-in scans do).
class LifecycleChecks {
public:
  LifecycleChecks(std::string path, CheckLog& log) : mPath(std::move(path)), mLog(log) {}
  void Run();

private:
  std::string mPath;
  CheckLog& mLog;
};

}  // namespace zelk
