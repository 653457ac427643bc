/*
 * Runs the program at ZELK_RENDER_PATH as a child process, waits for it to end and returns its
 * status and printed text. Standard output and error go to two temporary files, read back after
 * the wait, so the child has no pipe to fill and block on. The overload taking a home path only
 * packs it into a Setup for the other. ErrLines then splits the captured error text.
 */
#include "tests/render/ToolRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace zelk {

namespace {
std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}
}  // namespace

ToolRun ToolRun::Start(const std::vector<std::string>& args, const std::string& home) {
  Setup setup;
  setup.home = home;
  return Start(args, setup);
}

ToolRun ToolRun::Start(const std::vector<std::string>& args, const Setup& setup) {
  const std::string& home = setup.home;
  char outPath[] = "/tmp/render_tool_out_XXXXXX";
  char errPath[] = "/tmp/render_tool_err_XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");

  std::vector<std::string> all = {ZELK_RENDER_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers aim into the strings of all, which must not grow or change until the spawn is
  // done.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // An inherited HOME is dropped only when a replacement follows, so the child never gets two
    // entries.
    if (home.empty() || std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
  }
  if (!home.empty()) env.push_back("HOME=" + home);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  // A child inherits ignored signals only; the rest are set to their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigfillset(&defaults);
  std::vector<struct sigaction> previous(setup.ignoredSignals.size());
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < setup.ignoredSignals.size(); ++i) {
    sigdelset(&defaults, setup.ignoredSignals[i]);
    // Ignored dispositions survive exec, so the parent ignores the signal itself for the length of
    // the spawn and keeps its old action to put back.
    sigaction(setup.ignoredSignals[i], &ignore, &previous[i]);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  for (std::size_t i = 0; i < setup.ignoredSignals.size(); ++i) {
    sigaction(setup.ignoredSignals[i], &previous[i], nullptr);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  ToolRun run;
  if (spawned == 0) {
    // Runs while the child may still be working; waiting starts only once this returns.
    if (setup.meanwhile) setup.meanwhile(pid);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // An exit code of 3 gives 3; death by SIGKILL (9) gives 137. After a failed spawn status keeps
    // its initial -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  unlink(outPath);
  unlink(errPath);
  return run;
}

std::vector<std::string> ToolRun::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // Blank lines are kept, but a final newline adds none: "a\n\nb\n" gives "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zelk
