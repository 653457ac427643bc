/*
 * Runs the tool to its end with output and errors going to two temporary files, which are read
 * back and then deleted. A pipe could fill and block the child while the parent sits in the
 * meanwhile callback or in waitpid; a file does not. The overload taking a home folder only wraps
 * it in a Setup for the other.
 */
#include "tests/support/ToolRun.h"

#include "tests/support/SpawnChild.h"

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
  std::vector<std::string> env;
  // The inherited HOME is left out before the new one is appended, because a lookup usually stops
  // at the first entry of a name.
  for (char** e = environ; *e != nullptr; ++e) {
    if (home.empty() || std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
  }
  if (!home.empty()) env.push_back("HOME=" + home);
  const pid_t pid = SpawnChild(all, env, outFd, errFd, setup.ignoredSignals);
  close(outFd);
  close(errFd);
  ToolRun run;
  if (pid > 0) {
    if (setup.meanwhile) setup.meanwhile(pid);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child killed by signal 9 gives 137, as in a shell. When nothing was started, status keeps
    // its -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  unlink(outPath);
  unlink(errPath);
  return run;
}

// Blank lines are kept, and a last line without a newline counts too.
std::vector<std::string> ToolRun::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zelk
