// A new sample rate reaches the engine only as Prepare followed at once by Reset, in one call
// under the instance lock, whatever the host: VST 2.4's setSampleRate, setBlockSize and suspend,
// LV2's instantiate and activate, the standalone's driver start, zelk-render's set-up. A note
// the host queues before the change, or the editor plays while the old rate still runs, must
// leave the engine sounding exactly as one opened at the new rate.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "synth/engine/core/SynthEngine.h"
#include "tests/sound/engine/EngineFixture.h"
#include "tests/sound/engine/EngineSinkRecorder.h"

using zelk::engine::EngineContext;
using zelk::engine::SynthEngine;
using zelk::engine::Transport;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

constexpr float kNewRate = 96000.0f;

class RateChange : public EngineFixture {
protected:
  void OpenAt(EngineTestPlug& p, float rate) {
    Dispatch(p, effOpen);
    // The filter envelope sweeps the cutoff, so the voices' filters show the rate they run at.
    for (const auto& [index, value] : kSweep) SetParam(p, index, value);
    Dispatch(p, effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(p, effSetBlockSize, 0, kBlock);
    Dispatch(p, effMainsChanged, 0, 1);
    p.Engine().Random().Seed(1234);
  }

  static constexpr std::pair<int, double> kSweep[] = {{kParamCutoff, 300.0},
                                                      {kParamCutoffModAmount, 1.0},
                                                      {kParamCutoffModSource, 1.0},
                                                      {kParamFilterAttack, 0.05},
                                                      {kParamFilterDecay, 0.2}};

  static void Chord(EngineTestPlug& p) {
    for (uint8_t key : {48, 55, 64}) p.HandleMidiEvent(IMidiEvent{0, 0x90, key, 100});
  }
};

TEST_F(RateChange, HostOrdersLeaveTheEngineAsOneOpenedAtTheNewRate) {
  enum class Before { kNothing, kQueuedChord, kEditorKey };
  struct Call {
    int32_t opcode;
    intptr_t value;
  };
  struct Case {
    const char* name;
    Before before;
    std::vector<Call> change;  // the host's calls that bring the new rate
  };
  const std::vector<Call> suspended = {
      {effMainsChanged, 0}, {effSetSampleRate, 0}, {effMainsChanged, 1}};
  const Case cases[] = {
      {"suspended", Before::kNothing, suspended},
      {"while running", Before::kNothing, {{effSetSampleRate, 0}}},
      {"a chord queued before", Before::kQueuedChord, suspended},
      {"an editor key at the old rate",
       Before::kEditorKey,
       {{effSetSampleRate, 0}, {effSetBlockSize, kBlock}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineTestPlug changed(host.Callback());
    EngineTestPlug fresh(host.Callback());
    OpenAt(changed, 44100.0f);
    OpenAt(fresh, kNewRate);
    if (c.before == Before::kQueuedChord) Chord(changed);
    if (c.before == Before::kEditorKey) changed.Engine().PlayGuiKey(60, 90);
    for (const Call& call : c.change)
      Dispatch(changed, call.opcode, 0, call.value, nullptr, kNewRate);
    changed.Engine().Random().Seed(1234);
    if (c.before != Before::kQueuedChord) Chord(changed);
    Chord(fresh);
    for (int block = 0; block < 24; ++block) {
      const std::vector<double> expected = Render(fresh, kBlock);
      ASSERT_EQ(Render(changed, kBlock), expected) << "block " << block;
    }
  }
}

// The order the engine's units are built for: Prepare at the new rate, a note (only a caller
// that breaks the pairing could start one here), then the Reset that silences it and clears
// every unit's running state, the voices' filters included.
TEST_F(RateChange, ANoteBetweenPrepareAndResetLeavesNoTrace) {
  EngineSinkRecorder sinks;
  SynthEngine changed{sinks, sinks, sinks};
  SynthEngine fresh{sinks, sinks, sinks};
  const Transport transport{0, 120.0, kNewRate / 2.0, 0, kBlock};
  for (SynthEngine* engine : {&changed, &fresh}) {
    for (const auto& [index, value] : kSweep) engine->SetParam(index, value);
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
