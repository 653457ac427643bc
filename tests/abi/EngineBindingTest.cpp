// The plug-in's binding to its engine: the engine driven with no plug-in around it must sound
// as it does inside the plug-in, and a new sample rate reaches the engine only as Prepare
// followed at once by Reset, in one call under the instance lock, whatever the host does:
// VST 2.4's setSampleRate, setBlockSize and suspend. A note the host queues before the change,
// or the editor plays while the old rate still runs, must leave the engine sounding exactly as
// one opened at the new rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "synth/SynthPlug.h"
#include "tests/support/EngineInstance.h"
#include "tests/support/RateChangeSweep.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"

using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

constexpr int kBlock = 512;

// The synthesizer linked in, with the host's calls the suites make on it.
class Plugged : public InProcessEffect {
public:
  explicit Plugged(const TestHost& host) : InProcessEffect(host.Callback()) {}

  void SetParam(int index, double value) const {
    Plug().ParamAt(index)->SetValueLimited(value);
    Plug().ParamChanged(index);
  }
  void Chord() const {
    for (uint8_t key : {48, 55, 64}) Plug().HandleMidiEvent(IMidiEvent{0, 0x90, key, 100});
  }
  std::vector<double> Render(int frames) const {
    std::vector<double> left(frames), right(frames);
    double* outputs[2] = {left.data(), right.data()};
    Effect()->processDoubleReplacing(Effect(), nullptr, outputs, frames);
    return left;
  }
};

class EngineBinding : public ::testing::Test {
protected:
  // A host that reports a tempo and nothing else: no time signature, no transport.
  EngineBinding() {
    host.time.timeSigNumerator = 0;
    host.time.timeSigDenominator = 0;
    host.time.flags = kVstTempoValid;
  }

  TestHost host;
};

TEST_F(EngineBinding, TheEngineAloneSoundsAsInsideThePlugIn) {
  Plugged plugged(host);
  plugged.Start(44100.0f, kBlock);
  EngineInstance alone;
  alone.Open(44100.0, kBlock);
  for (int program : {0, 21, 58}) {
    SCOPED_TRACE(program);
    plugged.Plug().LoadPreset(program);
    alone.LoadProgram(program);
    for (int i = 0; i < kParamCount; ++i)
      ASSERT_EQ(alone.Value(i), plugged.Plug().ParamAt(i)->Value()) << "parameter " << i;
    plugged.Plug().Engine().Random().Seed(1234);
    alone.Engine().Random().Seed(1234);
    plugged.Plug().HandleMidiEvent(IMidiEvent{0, 0x90, 57, 100});
    alone.HandleMidiEvent(IMidiEvent{0, 0x90, 57, 100});
    double peak = 0.0;
    for (int block = 0; block < 8; ++block) {
      const std::vector<double> expected = plugged.Render(kBlock);
      ASSERT_EQ(expected, alone.Render(kBlock)) << "block " << block;
      for (double x : expected) peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.01);
    plugged.Plug().Engine().AllNotesOff(false);
    alone.Engine().AllNotesOff(false);
  }
}

TEST_F(EngineBinding, HostOrdersLeaveTheEngineAsOneOpenedAtTheNewRate) {
  constexpr float kNewRate = 96000.0f;
  const auto openAt = [&](const Plugged& p, float rate) {
    p.Dispatch(effOpen);
    for (const auto& [index, value] : kRateChangeSweep) p.SetParam(index, value);
    p.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    p.Dispatch(effSetBlockSize, 0, kBlock);
    p.Dispatch(effMainsChanged, 0, 1);
    p.Plug().Engine().Random().Seed(1234);
  };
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
    Plugged changed(host);
    Plugged fresh(host);
    openAt(changed, 44100.0f);
    openAt(fresh, kNewRate);
    if (c.before == Before::kQueuedChord) changed.Chord();
    if (c.before == Before::kEditorKey) changed.Plug().Engine().PlayGuiKey(60, 90);
    for (const Call& call : c.change)
      changed.Dispatch(call.opcode, 0, call.value, nullptr, kNewRate);
    changed.Plug().Engine().Random().Seed(1234);
    if (c.before != Before::kQueuedChord) changed.Chord();
    fresh.Chord();
    for (int block = 0; block < 24; ++block) {
      const std::vector<double> expected = fresh.Render(kBlock);
      ASSERT_EQ(changed.Render(kBlock), expected) << "block " << block;
    }
  }
}

}  // namespace

}  // namespace zelk
