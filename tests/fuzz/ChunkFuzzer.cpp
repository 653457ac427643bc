#include "tests/fuzz/ChunkFuzzer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/fuzz/ChunkRoundTrip.h"
#include "tests/fuzz/ReusedEffect.h"
#include "tests/support/AudioBounds.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"

namespace zelk {

namespace {

// Frames in each of the blocks rendered after an accepted chunk: kept short, as rendering takes
// much of this target's time. Values out of their way show at once; two blocks still hold a
// whole cycle of the two upper notes, a saw's fall included.
constexpr int kFrames = 128;
constexpr int kBlocks = 2;

}  // namespace

std::string RunChunkInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const bool bank = data[0] & 1;
  const int program = data[0] >> 1;
  TestHost host{TestHost::Mode::kLean};
  ReusedEffect& reused = ReusedEffect::Shared(host.Callback());
  InProcessEffect& effect = reused.Restore();
  reused.Touch(ReusedEffect::kPrograms);
  if (program < 100) {
    reused.NoteDispatch(effSetProgram, program);
    effect.Dispatch(effSetProgram, 0, program);
  }

  // What the restored instance holds on each program, saved the first time it is needed.
  static std::vector<uint8_t> saved[128];
  std::vector<uint8_t>& before = saved[program];
  if (before.empty()) before = effect.Chunk(true);
  // The host's copy of the chunk, exactly as long as it says.
  auto chunk = std::make_unique<uint8_t[]>(std::max<std::size_t>(size - 1, 1));
  std::copy(data + 1, data + size, chunk.get());
  const intptr_t result =
      effect.Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(size - 1), chunk.get());
  if (result != 0 && result != 1) return "effSetChunk gave neither 0 nor 1";
  if (result == 0) {
    // Left as it was, the state is the restored one, which the rendering and round trips below
    // have nothing new to find in.
    const std::vector<uint8_t> after = effect.Chunk(true);
    if (after != before) return "a refused chunk changed the state";
    reused.NoteBank(after);
    return {};
  }

  reused.Touch(ReusedEffect::kEvents | (bank ? ReusedEffect::kBank : 0u));
  MidiList notes;
  for (uint8_t key : {48, 60, 67}) notes.Add(0, 0x90, key, 100);
  effect.Dispatch(effProcessEvents, 0, 0, notes.Events());
  std::vector<double> left(kFrames), right(kFrames);
  double* outputs[2] = {left.data(), right.data()};
  for (int block = 0; block < kBlocks; ++block) {
    effect.Effect()->processDoubleReplacing(effect.Effect(), nullptr, outputs, kFrames);
    if (FirstSampleOutOfBounds(left.data(), kFrames) >= 0 ||
        FirstSampleOutOfBounds(right.data(), kFrames) >= 0) {
      return "output out of bounds after the chunk";
    }
  }
  // A program chunk changes the bank only in the program's slot, with values that take the same
  // way through a bank as through a program chunk: the bank's round trip is left to a sample of
  // the bank chunks.
  return bank && BankRoundTripSampled(data, size) ? CheckChunkRoundTrips(effect, host.Callback())
                                                  : CheckProgramRoundTrip(effect, host.Callback());
}

}  // namespace zelk
