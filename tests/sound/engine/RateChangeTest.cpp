// A new sample rate reaches the engine only as Prepare followed at once by Reset (the plug-in's
// binding holds the hosts' orders to that). Whatever ran between the two must leave the engine
// sounding exactly as one opened at the new rate.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "synth/ParamTable.h"
#include "synth/engine/core/SynthEngine.h"
#include "tests/support/EngineInstance.h"
#include "tests/support/RateChangeSweep.h"

using zelk::engine::EngineContext;
using zelk::engine::SynthEngine;
using zelk::engine::Transport;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

constexpr int kBlock = 512;
constexpr double kNewRate = 96000.0;

// The order the engine's units are built for: Prepare at the new rate, a note (only a caller
// that breaks the pairing could start one here), then the Reset that silences it and clears
// every unit's running state, the voices' filters included.
TEST(RateChange, ANoteBetweenPrepareAndResetLeavesNoTrace) {
  EngineInstance changedInstance, freshInstance;
  SynthEngine& changed = changedInstance.Engine();
  SynthEngine& fresh = freshInstance.Engine();
  const Transport transport{0, 120.0, kNewRate / 2.0, 0, kBlock};
  for (SynthEngine* engine : {&changed, &fresh}) {
    for (const auto& [index, value] : kRateChangeSweep) engine->SetParam(index, value);
  }
  changed.Prepare(EngineContext{44100.0, kBlock});
  changed.Reset(transport);
  changed.Prepare(EngineContext{kNewRate, kBlock});
  changed.PlayGuiKey(60, 90);
  changed.Reset(transport);
  fresh.Prepare(EngineContext{kNewRate, kBlock});
  fresh.Reset(transport);
  for (SynthEngine* engine : {&changed, &fresh}) {
    engine->Random().Seed(1234);
    engine->HandleMidiEvent(IMidiEvent{0, 0x90, 60, 90});
  }
  std::vector<double> left(kBlock), right(kBlock), expected(kBlock), unused(kBlock);
  for (int block = 0; block < 24; ++block) {
    double* a[2] = {left.data(), right.data()};
    double* b[2] = {expected.data(), unused.data()};
    changed.ProcessBlock(a, kBlock, transport);
    fresh.ProcessBlock(b, kBlock, transport);
    ASSERT_EQ(left, expected) << "block " << block;
  }
}

}  // namespace

}  // namespace zelk
