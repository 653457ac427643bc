/*
 * Runs the zelk executable as a child process whose standard output and standard error go to two
 * temporary files, which a test can read while the child still runs. The constructor makes the
 * files, merges the environments and spawns the child. From then on mPid is the shared state:
 * positive while the child is uncollected, -1 once Wait has collected it. Signal, Wait,
 * WaitForOutput and the destructor look at it before they touch the process.
 */
#include "tests/standalone/ZelkProcess.h"

#include "tests/support/SpawnChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zelk {

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string TempFile(const char* pattern, int* fd) {
  // mkstemp writes the chosen name over the X's in place, so the pattern is first copied into a
  // string it may modify.
  std::string path = pattern;
  *fd = mkstemp(path.data());
  if (*fd < 0) throw std::runtime_error("mkstemp failed");
  return path;
}

}  // namespace

ZelkProcess::ZelkProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
  int outFd = -1, errFd = -1;
  mOutPath = TempFile("/tmp/zelk_standalone_out_XXXXXX", &outFd);
  mErrPath = TempFile("/tmp/zelk_standalone_err_XXXXXX", &errFd);
  std::vector<std::string> all = {ZELK_STANDALONE_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const char* equals = std::strchr(*e, '=');
    const std::string name(*e, equals ? static_cast<std::size_t>(equals - *e) : 0);
    bool replaced = false;
    // Comparing with the "=" included keeps a name from matching a longer one: HOME is replaced by
    // "HOME=/tmp/a" but not by "HOMEPAGE=x".
    for (const std::string& entry : environment) replaced |= entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  mPid = SpawnChild(all, env, outFd, errFd);
  // The output is read back through the paths, so the parent has no more use for its descriptors.
  close(outFd);
  close(errFd);
  if (mPid <= 0) throw std::runtime_error("cannot start zelk");
}

ZelkProcess::~ZelkProcess() {
  // Still positive means nobody collected the child. It is killed and then waited for, so that no
  // zombie remains.
  if (mPid > 0) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  unlink(mOutPath.c_str());
  unlink(mErrPath.c_str());
}

void ZelkProcess::Signal(int signal) const {
  // Without the check, kill would get -1 after Wait and signal every process the test may signal.
  if (mPid > 0) kill(mPid, signal);
}

int ZelkProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (mPid > 0) {
    int status = 0;
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == mPid) {
      mPid = -1;
      // A child ended by SIGKILL, signal 9, gives 137.
      mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(mPid, SIGKILL);
      waitpid(mPid, nullptr, 0);
      mPid = -1;
      // mStatus keeps its initial -1 here, so a later Wait reports the timeout again.
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return mStatus;
}

bool ZelkProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Out().find(text) != std::string::npos) return true;
    // Whether it ended, without collecting its status.
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so Wait can still fetch its status. While the child runs,
    // waitid succeeds and si_pid stays 0.
    if (mPid <= 0 ||
        waitid(P_PID, static_cast<id_t>(mPid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid == mPid) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string ZelkProcess::Out() const { return Slurp(mOutPath); }

std::string ZelkProcess::Err() const { return Slurp(mErrPath); }

int ZelkProcess::Run(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, std::string* err,
                     std::chrono::milliseconds timeout) {
  ZelkProcess process(args, environment);
  const int status = process.Wait(timeout);
  // Read before process goes out of scope, because its destructor deletes the file.
  if (err) *err = process.Err();
  return status;
}

}  // namespace zelk
