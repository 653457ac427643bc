#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "synth/ParamTable.h"
#include "tests/sound/engine/EngineTestPlug.h"
#include "tests/support/TestHost.h"

namespace zelk {

// An opened, running engine test plug-in at 44.1 kHz with 512-frame blocks and a fixed random
// seed, with the helpers the engine tests share.
class EngineFixture : public ::testing::Test {
protected:
  static constexpr int kBlock = 512;

  // A host that reports a tempo and nothing else: no time signature, no transport.
  EngineFixture() {
    host.time.timeSigNumerator = 0;
    host.time.timeSigDenominator = 0;
    host.time.flags = kVstTempoValid;
  }

  void SetUp() override { Open(plug); }

  void Open(EngineTestPlug& p) {
    Dispatch(p, effOpen);
    Dispatch(p, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(p, effSetBlockSize, 0, kBlock);
    Dispatch(p, effMainsChanged, 0, 1);
    p.Engine().Random().Seed(1234);
  }

  static intptr_t Dispatch(EngineTestPlug& p, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0.0f) {
    return p.Effect()->dispatcher(p.Effect(), opcode, index, value, ptr, opt);
  }

  // Sets a plain value and applies it, as a host edit does.
  void SetParam(int index, double value) { SetParam(plug, index, value); }
  static void SetParam(EngineTestPlug& p, int index, double value) {
    p.ParamAt(index)->SetValueLimited(value);
    p.ParamChanged(index);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2, int offset = 0) {
    plug.HandleMidiEvent(platform::IMidiEvent{offset, status, data1, data2});
  }
  // A note on or off, applied by rendering a short block.
  void On(int key, int velocity = 100) {
    Send(0x90, uint8_t(key), uint8_t(velocity));
    Render(64);
  }
  void Off(int key) {
    Send(0x80, uint8_t(key), 0);
    Render(64);
  }

  // Renders through the double-precision process callback; returns the left channel.
  std::vector<double> Render(int frames) { return Render(plug, frames); }
  std::vector<double> Render(EngineTestPlug& p, int frames) {
    std::vector<double> left(frames), right(frames);
    double* outputs[2] = {left.data(), right.data()};
    p.Effect()->processDoubleReplacing(p.Effect(), nullptr, outputs, frames);
    lastRight = right;
    return left;
  }

  const zelk::engine::EngineState& State() const { return plug.Engine().State(); }
  const zelk::engine::Voice& VoiceAt(int i) const { return State().voices[i]; }
  int ActiveCount() const {
    int n = 0;
    for (const zelk::engine::Voice& v : State().voices) n += v.IsActive();
    return n;
  }

  TestHost host;
  EngineTestPlug plug{host.Callback()};
  std::vector<double> lastRight;
};

}  // namespace zelk
