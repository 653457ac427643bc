/*
 * Turns SIGINT and SIGTERM into a flag while an object lives. The flag and the saved handlers are
 * program-wide, so two objects must not overlap.
 */
#include "tools/render/StopRequest.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

struct sigaction oldInterrupt {};
struct sigaction oldTerminate {};

}  // namespace

StopRequest::StopRequest() {
  stopRequested = 0;
  struct sigaction action {};
  action.sa_handler = RequestStop;
  // Each signal falls back to its default action once caught, so its second arrival ends the
  // program.
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInterrupt);
  sigaction(SIGTERM, &action, &oldTerminate);
}

StopRequest::~StopRequest() {
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGTERM, &oldTerminate, nullptr);
}

bool StopRequest::Requested() { return stopRequested != 0; }
