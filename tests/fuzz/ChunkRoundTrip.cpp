#include "tests/fuzz/ChunkRoundTrip.h"

#include <vector>

#include "tests/support/BankValues.h"
#include "tests/support/InProcessEffect.h"

namespace zelk {

namespace {

// The instance the chunks are restored into, made once. Of its state only its program matters
// to a restore: a program chunk sets every value, a bank every slot before it loads the program
// the instance is on. Chunks hold values, not rates: at the lowest rate a host may set, the
// reset that applying them ends with costs the least (the effects' delay lines).
class RestoreTarget {
public:
  explicit RestoreTarget(audioMasterCallback host) : mEffect(host) {
    mProgram = mEffect.Dispatch(effGetProgram);
    mEffect.Dispatch(effSetSampleRate, 0, 0, nullptr, 1000.0f);
  }

  // On the program a new instance starts on.
  const InProcessEffect& Ready() {
    if (mEffect.Dispatch(effGetProgram) != mProgram) mEffect.Dispatch(effSetProgram, 0, mProgram);
    return mEffect;
  }

private:
  InProcessEffect mEffect;
  intptr_t mProgram;
};

RestoreTarget& Target(audioMasterCallback host) {
  static RestoreTarget target(host);
  return target;
}

constexpr uint32_t kBankRoundTripEvery = 4;

}  // namespace

std::string CheckProgramRoundTrip(const InProcessEffect& source, audioMasterCallback host) {
  const std::vector<uint8_t> program = source.Chunk(false);
  if (program.empty()) return "effGetChunk gave no chunk";
  const InProcessEffect& fresh = Target(host).Ready();
  if (fresh.SetChunk(program, false) != 1) {
    return "a fresh instance refused the saved program chunk";
  }
  if (fresh.Chunk(false) != program) return "the restored program chunk saves differently";
  return {};
}

std::string CheckChunkRoundTrips(const InProcessEffect& source, audioMasterCallback host) {
  const std::string problem = CheckProgramRoundTrip(source, host);
  if (!problem.empty()) return problem;
  const std::vector<uint8_t> bank = source.Chunk(true);
  if (bank.empty()) return "effGetChunk gave no chunk";
  const InProcessEffect& fresh = Target(host).Ready();
  if (fresh.SetChunk(bank, true) != 1) return "a fresh instance refused the saved bank chunk";
  if (fresh.Chunk(true) != BankAsRestored(bank)) return "the restored bank chunk saves differently";
  return {};
}

bool BankRoundTripSampled(const uint8_t* data, std::size_t size) {
  uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash % kBankRoundTripEvery == 0;
}

}  // namespace zelk
