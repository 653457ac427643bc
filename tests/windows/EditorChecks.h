#pragma once

#include <string>

#include "tests/windows/CheckLog.h"
#include "tests/windows/PluginModule.h"

// The editor as a Windows host embeds it: a child window of the host's frame, opened, kept
// alive through its timer for a few ticks, read back from the screen, closed, and opened again.
class EditorChecks {
public:
  EditorChecks(const PluginModule& module, CheckLog& log);
  // screenshot: where to save the first opening's pixels as a BMP file (empty: not saved).
  void Run(const std::string& screenshot);

private:
  CheckLog& mLog;
  PluginModule::Entry mEntry;
};
