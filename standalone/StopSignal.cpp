/*
 * Records the latest stop signal in a flag that the program polls, keeping the handler to one
 * assignment.
 */
#include "standalone/StopSignal.h"

#include <csignal>

namespace zelk::standalone {

namespace {

// The type the language standard lets a signal handler write.
volatile std::sig_atomic_t gSignal = 0;

void Note(int signal) { gSignal = signal; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

void StopSignal::Install() {
  for (int signal : kStopSignals) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // Keeps, for example, nohup's ignored SIGHUP in force.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

bool StopSignal::Requested() { return gSignal != 0; }

int StopSignal::Number() { return gSignal; }

}  // namespace zelk::standalone
