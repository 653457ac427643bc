#pragma once

#include <sys/types.h>

#include <string>

namespace zelk {

// A private jackd on the dummy driver for one test: the build folder's server name, set as
// JACK_DEFAULT_SERVER for the test and the programs it starts, stopped and waited for at the
// end. The suite's tests take their turns (the jackd resource lock).
class JackServer {
public:
  JackServer(int sampleRate, int period);
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  bool Running() const { return mPid > 0; }
  // Ends the server now, as a crash or a user would.
  void Stop();
  const std::string& Name() const { return mName; }
  const std::string& Problem() const { return mProblem; }

private:
  pid_t mPid = -1;
  std::string mName;
  std::string mProblem;
};

}  // namespace zelk
