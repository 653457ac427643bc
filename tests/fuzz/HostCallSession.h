#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReusedEffect.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"

namespace zelk {

// Decodes a fuzz input into the calls a host makes (HostCallOp.h) and makes them on the
// process's reused in-process instance (ReusedEffect), restored first, as a host would: every
// pointer it passes is a buffer of its own, of the size the call implies, so the values are
// attacked and never the host's memory. It checks what each call gives back, and the state
// survives a save and restore whenever the input asks for that (HostCallOp::kChunkRoundTrip; the
// bank's for a fixed sample of the inputs, BankRoundTripSampled).
class HostCallSession {
public:
  // Limits that keep one input to a fraction of a second. Rendering takes most inputs' time:
  // all of an input's blocks together are at most one of the longest a host sends.
  static constexpr int kMaxOps = 512;
  static constexpr int kMaxFrames = 8192;
  // Rendering meets a fault in proportion to the frames it plays (one on a single table index,
  // as the saw's fall overflow was, shows on one sample in 8192 of a voice): a quarter of the
  // longest block, which also leaves room for envelopes and glides to move.
  static constexpr int64_t kFrameBudget = kMaxFrames / 4;
  static constexpr int kMaxBlockSize = 1 << 16;
  // Reopenings may restore a whole bank, a round trip does: that costs more than any other call.
  static constexpr int kMaxReopenings = 3;
  static constexpr int kMaxRoundTrips = 1;
  // Calls that reset processing or apply every value clear the effects' delay lines each time,
  // at a cost that grows with the rate: beyond these, they are decoded and left out. Repeating
  // one more often finds nothing the first few did not.
  static constexpr int kMaxResets = 8;

  HostCallSession(const uint8_t* data, std::size_t size);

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
  bool TakeReopening() { return mReopeningsLeft-- > 0; }
  bool TakeRoundTrip() { return mRoundTripsLeft-- > 0; }
  bool TakeReset() { return mResetsLeft-- > 0; }
  void FinalChecks();
  void Fail(const std::string& what);

  FuzzInput mIn;
  const uint8_t* mData;  // the whole input, which picks the inputs whose bank takes a round trip
  std::size_t mSize;
  TestHost mHost{TestHost::Mode::kLean};
  ReusedEffect* mReused = nullptr;
  InProcessEffect* mEffect = nullptr;
  int mConnectedOutputs = 2;
  bool mAdvanceTime = true;
  int64_t mFramesLeft = kFrameBudget;
  int mReopeningsLeft = kMaxReopenings;
  int mRoundTripsLeft = kMaxRoundTrips;
  int mResetsLeft = kMaxResets;
  std::string mFailure;
};

// One host-call fuzz input; the first broken expectation, empty when all held.
std::string RunHostCallInput(const uint8_t* data, std::size_t size);

}  // namespace zelk
