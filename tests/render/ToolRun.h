#pragma once

#include <string>
#include <vector>

// Runs zelk-render as a child process and collects what it printed.
struct ToolRun {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;

  // home, when set, replaces HOME for the child (plug-ins that keep settings there).
  static ToolRun Start(const std::vector<std::string>& args, const std::string& home = "");
  std::vector<std::string> ErrLines() const;
};
