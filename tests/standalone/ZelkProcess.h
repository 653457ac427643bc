#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zelk {

// The zelk program run by a test: started with its own config folder and extra environment,
// stopped by a signal or waited for, its output read afterwards.
class ZelkProcess {
public:
  // environment: NAME=VALUE entries set on top of the test's own.
  ZelkProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment);
  ~ZelkProcess();
  ZelkProcess(const ZelkProcess&) = delete;
  ZelkProcess& operator=(const ZelkProcess&) = delete;

  pid_t Pid() const { return mPid; }
  void Signal(int signal) const;
  // The exit status, 128 + n for signal n, or -1 when it was still running at the deadline
  // (it is then killed).
  int Wait(std::chrono::milliseconds timeout);
  // Waits until standard output holds the text; false at the deadline or when it ended.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  std::string Out() const;
  std::string Err() const;

  // Runs to the end (at most the timeout) and returns the status.
  static int Run(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 std::string* err, std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
  pid_t mPid = -1;
  int mStatus = -1;
  std::string mOutPath;
  std::string mErrPath;
};

}  // namespace zelk
