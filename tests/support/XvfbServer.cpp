/*
 * Starts Xvfb as a child and learns its display number through a pipe: the server writes the
 * number and a newline to the descriptor given with -displayfd, and the constructor reads it and
 * sets DISPLAY for this process. A failure on the way leaves mDisplay empty, so Running() is
 * false, and puts the reason in mProblem. The destructor stops the child even if it started but
 * reported no display.
 */
#include "tests/support/XvfbServer.h"

#include "tests/support/StopChild.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace zelk {

namespace {

// Tries the two standard folders after those in PATH, so it also works with PATH unset. Empty
// entries are skipped, and an empty result means no executable was found.
std::string FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  dirs += ":/usr/bin:/usr/local/bin";
  std::size_t start = 0;
  while (start < dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) {
      const std::string candidate = dirs.substr(start, end - start) + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

}  // namespace

XvfbServer::XvfbServer(const char* screen) {
  const std::string program = FindOnPath("Xvfb");
  if (program.empty()) {
    mProblem = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  int report[2];
  if (pipe(report) != 0) {
    mProblem = "no pipe for Xvfb";
    return;
  }
  const std::string fd = std::to_string(report[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen",  "0",
                        screen, "-nolisten",  "tcp",      "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the read end is closed in the child; the write end stays open under the number passed in
  // argv.
  posix_spawn_file_actions_addclose(&actions, report[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  const int spawned = posix_spawn(&mPid, program.c_str(), &actions, nullptr,
                                  const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, the read below would not see end of file if the server died
  // early.
  close(report[1]);
  if (spawned != 0) {
    // The pid is unspecified after a failed spawn, and -1 makes StopChild do nothing.
    mPid = -1;
    close(report[0]);
    mProblem = "Xvfb could not be started";
    return;
  }
  std::string number;
  pollfd pfd{report[0], POLLIN, 0};
  // The 10 seconds apply to each byte. A timeout, a closed pipe or the newline ends the loop, so
  // "99" and a newline give display ":99".
  while (poll(&pfd, 1, 10000) > 0) {
    char c;
    if (read(report[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(report[0]);
  if (number.empty()) {
    mProblem = "Xvfb did not report a display";
    return;
  }
  mDisplay = ":" + number;
  setenv("DISPLAY", mDisplay.c_str(), 1);
}

XvfbServer::~XvfbServer() { StopChild(mPid); }

}  // namespace zelk
