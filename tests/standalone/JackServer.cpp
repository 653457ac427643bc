/*
 * Runs jackd as a child process and returns from the constructor once a client can connect, or
 * with the reason in mProblem. A failed start leaves mPid at -1, which is what Running goes by.
 */
#include "tests/standalone/JackServer.h"

#include "tests/support/StopChild.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace zelk {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);

// Probes fail until the server is up, and libjack would print each failure.
void Quiet(const char*) {}

}  // namespace

JackServer::JackServer(int sampleRate, int period) : mName(ZELK_JACK_SERVER_NAME) {
  // Set before the first probe, which names no server and so finds this one by the variable; the
  // child inherits it too.
  setenv("JACK_DEFAULT_SERVER", mName.c_str(), 1);
  jack_set_error_function(Quiet);
  jack_set_info_function(Quiet);
  std::vector<std::string> args = {"jackd",  "--no-realtime",
                                   "--name", mName,
                                   "-d",     "dummy",
                                   "-r",     std::to_string(sampleRate),
                                   "-p",     std::to_string(period)};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&mPid, "jackd", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    mPid = -1;
    mProblem = "jackd (Debian's jackd2) cannot be started";
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    jack_status_t status{};
    // The flag keeps a probe from launching a server itself.
    if (jack_client_t* probe = jack_client_open("zelktest_probe", JackNoStartServer, &status)) {
      jack_client_close(probe);
      return;
    }
    // This also reaps the child, so its id must be forgotten: the system may reuse it.
    if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
      mPid = -1;
      mProblem = "jackd ended at once";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  mProblem = "jackd did not start its dummy driver";
  kill(mPid, SIGKILL);
  waitpid(mPid, nullptr, 0);
  mPid = -1;
}

JackServer::~JackServer() { Stop(); }

void JackServer::Stop() {
  StopChild(mPid);
  mPid = -1;
}

}  // namespace zelk
