#pragma once

namespace zelk::standalone {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program as its window's close does: the state is
// kept, then it exits with 128 + the signal's number. A signal ignored at the start stays
// ignored.
class StopSignal {
public:
  static void Install();
  static bool Requested();
  static int Number();  // 0 before any signal
};

}  // namespace zelk::standalone
