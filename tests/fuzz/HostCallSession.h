#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/reliability/InProcessEffect.h"
#include "tests/reliability/LeanHost.h"

// Decodes a fuzz input into the calls a host makes (HostCallOp.h) and makes them on an
// in-process instance, as a host would: every pointer it passes is a buffer of its own, of the
// size the call implies, so the values are attacked and never the host's memory. It checks
// what each call gives back, and the state survives a save and restore whenever the input asks
// for that (HostCallOp::kChunkRoundTrip).
class HostCallSession {
public:
  // Limits that keep one input to a fraction of a second.
  static constexpr int kMaxOps = 512;
  static constexpr int64_t kFrameBudget = 1 << 18;
  static constexpr int kMaxFrames = 8192;
  static constexpr int kMaxBlockSize = 1 << 16;
  // New instances (reopening, restoring into a fresh one) beyond the first and the final
  // check's: each builds its editor, which costs far more than any other call.
  static constexpr int kMaxNewInstances = 3;

  HostCallSession(const uint8_t* data, std::size_t size);
  ~HostCallSession();

  // The first expectation that did not hold, empty when all held.
  std::string Run();

private:
  void Dispatch();
  void SetParameter();
  void GetParameter();
  void Process();
  void ProcessEvents(bool nullList);
  void HostTime();
  void Reopen();
  void ChunkRoundTrips();
  bool TakeNewInstance() { return mNewInstancesLeft-- > 0; }
  void FinalChecks();
  void Fail(const std::string& what);

  FuzzInput mIn;
  LeanHost mHost;
  std::unique_ptr<InProcessEffect> mEffect;
  int mConnectedOutputs = 2;
  bool mAdvanceTime = true;
  int64_t mFramesLeft = kFrameBudget;
  int mNewInstancesLeft = kMaxNewInstances;
  std::string mFailure;
};

// One host-call fuzz input; the first broken expectation, empty when all held.
std::string RunHostCallInput(const uint8_t* data, std::size_t size);
