#pragma once

#include "tests/windows/CheckLog.h"
#include "tests/windows/PluginModule.h"

// The editor as a Windows host embeds it: a child window of the host's frame, opened, kept
// alive through its timer for a few ticks, closed, and opened again.
class EditorChecks {
public:
  EditorChecks(const PluginModule& module, CheckLog& log);
  void Run();

private:
  CheckLog& mLog;
  PluginModule::Entry mEntry;
};
