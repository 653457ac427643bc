#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zelk {

// Starts a program (args[0], a path) as a child of the test with its standard input from
// /dev/null, its output and errors into the given files and the given environment. It starts with
// every signal at its default, however the tests were started, but those listed, which it starts
// ignored (as under nohup). Returns the child's process id, or -1 when it could not start.
inline pid_t SpawnChild(std::vector<std::string> args, std::vector<std::string> environment,
                        int outFd, int errFd, const std::vector<int>& ignoredSignals = {}) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  // A child inherits ignored signals only: those to ignore are ignored around the spawn.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigfillset(&defaults);
  std::vector<struct sigaction> previous(ignoredSignals.size());
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < ignoredSignals.size(); ++i) {
    sigdelset(&defaults, ignoredSignals[i]);
    sigaction(ignoredSignals[i], &ignore, &previous[i]);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  for (std::size_t i = 0; i < ignoredSignals.size(); ++i)
    sigaction(ignoredSignals[i], &previous[i], nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace zelk
