#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace zelk {

// Runs zelk-render as a child process and collects what it printed.
struct ToolRun {
  struct Setup {
    // When set, replaces HOME for the child (plug-ins that keep settings there).
    std::string home;
    // When set, called with the child's process id while it runs; it must not reap the child.
    std::function<void(pid_t)> meanwhile;
    // The child starts with these ignored (as under nohup); every other signal it starts with
    // at its default, however the tests were started.
    std::vector<int> ignoredSignals;
  };

  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;

  static ToolRun Start(const std::vector<std::string>& args, const std::string& home = "");
  static ToolRun Start(const std::vector<std::string>& args, const Setup& setup);
  std::vector<std::string> ErrLines() const;
};

}  // namespace zelk
