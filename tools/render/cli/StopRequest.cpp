/*
 * Turns the first of the handled signals into a flag that other code polls, and lets a second one
 * end the process inside the handler. The constructor clears the flag before it installs the
 * handler, and keeps the earlier actions in file-wide arrays for the destructor, so two objects
 * must not live at the same time.
 */
#include "tools/render/cli/StopRequest.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include "tools/render/cli/TempFile.h"

namespace zelk::render {

namespace {

struct Handled {
  int number;
  const char* name;
};
constexpr Handled kSignals[] = {{SIGINT, "SIGINT"},
                                {SIGTERM, "SIGTERM"},
                                {SIGHUP, "SIGHUP"},
                                {SIGQUIT, "SIGQUIT"},
                                {SIGPIPE, "SIGPIPE"}};

// Read by the render threads too, so an atomic rather than a volatile sig_atomic_t.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

struct sigaction previous[std::size(kSignals)];
bool installed[std::size(kSignals)];

void OnSignal(int number) {
  int none = 0;
  // The exchange succeeds only while caught is 0, so the first signal is recorded and the handler
  // returns. Any later one, the same number or another, falls through to the exit.
  if (caught.compare_exchange_strong(none, number)) return;
  TempFile::RemoveAll();
  static constexpr char kLine[] = "zelk-render: stopped at once; no output written\n";
  [[maybe_unused]] const ssize_t wrote = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  // Unlike exit, _exit runs no static destructors and flushes no stdio, neither of which a handler
  // may do. SIGINT, number 2, gives status 130.
  _exit(128 + number);
}

}  // namespace

StopRequest::StopRequest() {
  caught = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  // Writes to a pipe or terminal carry on rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i].number, nullptr, &previous[i]);
    installed[i] = previous[i].sa_handler != SIG_IGN;
    if (installed[i]) sigaction(kSignals[i].number, &action, nullptr);
  }
}

StopRequest::~StopRequest() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (installed[i]) sigaction(kSignals[i].number, &previous[i], nullptr);
  }
}

bool StopRequest::Requested() { return caught.load() != 0; }

int StopRequest::ExitStatus() { return 128 + caught.load(); }

const char* StopRequest::SignalName() {
  const int number = caught.load();
  for (const Handled& handled : kSignals)
    if (handled.number == number) return handled.name;
  return "a signal";
}

}  // namespace zelk::render
