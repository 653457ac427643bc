#pragma once

namespace zelk::render {

// While an object of this class lives, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE only note
// the signal: a long run polls Requested() and ends cleanly, its temporary files removed, with
// status ExitStatus(). A second signal, for a run that does not get there (a plug-in that
// hangs), removes the temporary files from the handler and ends the program at once with
// 128 + its number. A signal the program was started ignoring (nohup) stays ignored. The
// previous handlers come back with the object's end.
class StopRequest {
public:
  StopRequest();
  ~StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  static bool Requested();
  // 128 + the number of the signal caught.
  static int ExitStatus();
  // "SIGINT" and so on, for the line that says why the run ended.
  static const char* SignalName();
};

}  // namespace zelk::render
