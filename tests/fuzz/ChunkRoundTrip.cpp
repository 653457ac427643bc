#include "tests/fuzz/ChunkRoundTrip.h"

#include <vector>

#include "tests/reliability/BankValues.h"
#include "tests/reliability/InProcessEffect.h"

std::string CheckChunkRoundTrips(const InProcessEffect& source, audioMasterCallback host) {
  const std::vector<uint8_t> program = source.Chunk(false);
  const std::vector<uint8_t> bank = source.Chunk(true);
  if (program.empty() || bank.empty()) return "effGetChunk gave no chunk";
  InProcessEffect fresh(host);
  if (fresh.SetChunk(program, false) != 1) return "a fresh instance refused the saved program chunk";
  if (fresh.Chunk(false) != program) return "the restored program chunk saves differently";
  if (fresh.SetChunk(bank, true) != 1) return "a fresh instance refused the saved bank chunk";
  if (fresh.Chunk(true) != BankAsRestored(bank)) return "the restored bank chunk saves differently";
  return {};
}
