#pragma once

// While an object of this class lives, the first SIGINT or SIGTERM only sets a flag, which a
// long run polls to end cleanly (temporary files removed); a second one stops the program at
// once. The previous handlers come back with the object's end.
class StopRequest {
 public:
  StopRequest();
  ~StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  static bool Requested();
};
