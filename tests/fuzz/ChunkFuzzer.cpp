#include "tests/fuzz/ChunkFuzzer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/fuzz/ChunkRoundTrip.h"
#include "tests/reliability/AudioBounds.h"
#include "tests/reliability/InProcessEffect.h"
#include "tests/reliability/LeanHost.h"
#include "tests/reliability/MidiList.h"

std::string RunChunkInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const bool bank = data[0] & 1;
  const int program = data[0] >> 1;
  LeanHost host;
  InProcessEffect effect(host.Callback());
  effect.Dispatch(effOpen);
  if (program < 100) effect.Dispatch(effSetProgram, 0, program);

  const std::vector<uint8_t> before = effect.Chunk(true);
  // The host's copy of the chunk, exactly as long as it says.
  auto chunk = std::make_unique<uint8_t[]>(std::max<std::size_t>(size - 1, 1));
  std::copy(data + 1, data + size, chunk.get());
  const intptr_t result = effect.Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(size - 1), chunk.get());
  if (result != 0 && result != 1) return "effSetChunk gave neither 0 nor 1";
  if (result == 0 && effect.Chunk(true) != before) return "a refused chunk changed the state";

  MidiList notes;
  for (uint8_t key : {48, 60, 67}) notes.Add(0, 0x90, key, 100);
  effect.Dispatch(effProcessEvents, 0, 0, notes.Events());
  std::vector<double> left(512), right(512);
  double* outputs[2] = {left.data(), right.data()};
  for (int block = 0; block < 4; ++block) {
    effect.Effect()->processDoubleReplacing(effect.Effect(), nullptr, outputs, 512);
    if (FirstSampleOutOfBounds(left.data(), 512) >= 0 || FirstSampleOutOfBounds(right.data(), 512) >= 0) {
      return "output out of bounds after the chunk";
    }
  }
  return CheckChunkRoundTrips(effect, host.Callback());
}
