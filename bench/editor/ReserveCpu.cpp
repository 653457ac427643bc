// zelk-reserve-cpu CPU COMMAND [ARG...]: runs COMMAND with processor CPU kept for it alone, as
// a machine set up for audio reserves a core for the audio thread. Every other task that may
// run on CPU is moved off it while COMMAND runs, and given its own processors back afterwards.
// Tasks bound to that processor alone (the kernel's per-processor threads) stay where they are.
// Tasks started meanwhile inherit the narrower set from their parents and keep it. Needs the
// right to change other users' tasks (root). Exits with COMMAND's status, 2 for bad arguments,
// 128 + n when COMMAND ends by signal n.
#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct MovedTask {
  pid_t tid;
  cpu_set_t mask;
};

bool ParseCpu(const char* text, int& cpu) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 0 || value >= CPU_SETSIZE) return false;
  cpu = static_cast<int>(value);
  return true;
}

// Every task id on the machine.
std::vector<pid_t> AllTasks() {
  std::vector<pid_t> tasks;
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code taskError;
    for (const auto& task : std::filesystem::directory_iterator(process.path() / "task", taskError))
      tasks.push_back(static_cast<pid_t>(std::atol(task.path().filename().c_str())));
  }
  return tasks;
}

// Moves every task that may use cpu off it; a task already moved is left alone. Two sweeps
// catch most tasks started by a parent the first sweep had not reached yet.
void KeepOthersOff(int cpu, std::vector<MovedTask>& moved) {
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (pid_t tid : AllTasks()) {
      cpu_set_t mask;
      CPU_ZERO(&mask);
      if (sched_getaffinity(tid, sizeof mask, &mask) != 0 || !CPU_ISSET(cpu, &mask)) continue;
      cpu_set_t narrower = mask;
      CPU_CLR(cpu, &narrower);
      if (CPU_COUNT(&narrower) == 0) continue;
      if (sched_setaffinity(tid, sizeof narrower, &narrower) == 0) moved.push_back({tid, mask});
    }
  }
}

// Gives the moved tasks their processors back. A task that ended meanwhile is skipped; a
// recycled task id gets a set that includes its parent's, which is harmless.
void GiveBack(const std::vector<MovedTask>& moved) {
  for (const MovedTask& task : moved) sched_setaffinity(task.tid, sizeof task.mask, &task.mask);
}

}  // namespace

int main(int argc, char** argv) {
  int cpu = 0;
  if (argc < 3 || !ParseCpu(argv[1], cpu)) {
    std::fprintf(stderr, "usage: zelk-reserve-cpu CPU COMMAND [ARG...]\n");
    return 2;
  }
  // The command and this process may use cpu; this process waits and uses none.
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGHUP);
  sigaddset(&blocked, SIGQUIT);
  sigprocmask(SIG_BLOCK, &blocked, &previous);

  std::vector<MovedTask> moved;
  KeepOthersOff(cpu, moved);
  const pid_t child = fork();
  if (child < 0) {
    GiveBack(moved);
    std::fprintf(stderr, "zelk-reserve-cpu: cannot start %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  if (child == 0) {
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int c = 0; c < CPU_SETSIZE; ++c) CPU_SET(c, &all);
    sched_setaffinity(0, sizeof all, &all);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "zelk-reserve-cpu: cannot run %s: %s\n", argv[2], std::strerror(errno));
    _exit(127);
  }
  // A signal meant for the whole run is passed on; the processors are given back either way.
  int status = 0;
  for (;;) {
    timespec poll{0, 50'000'000};
    const int signal = sigtimedwait(&blocked, nullptr, &poll);
    if (signal > 0) kill(child, signal);
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) break;
  }
  GiveBack(moved);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
