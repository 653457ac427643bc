#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "synth/ParamTable.h"
#include "tests/support/EngineInstance.h"

namespace zelk {

// An opened engine at 44.1 kHz with 512-frame blocks and a fixed random seed, with the helpers
// the whole-engine suites share.
class EngineFixture : public ::testing::Test {
protected:
  static constexpr int kBlock = 512;

  void SetUp() override { Open(synth); }

  template <class Loop>
  static void Open(BasicEngineInstance<Loop>& instance) {
    instance.Open(44100.0, kBlock);
    instance.Engine().Random().Seed(1234);
  }

  void SetParam(int index, double value) { synth.SetParam(index, value); }

  void Send(uint8_t status, uint8_t data1, uint8_t data2, int offset = 0) {
    synth.HandleMidiEvent(platform::IMidiEvent{offset, status, data1, data2});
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

  // Returns the left channel; the right one is in synth.lastRight.
  std::vector<double> Render(int frames) { return synth.Render(frames); }

  const engine::EngineState& State() const { return synth.Engine().State(); }
  const engine::Voice& VoiceAt(int i) const { return State().voices[i]; }
  int ActiveCount() const {
    int n = 0;
    for (const engine::Voice& v : State().voices) n += v.IsActive();
    return n;
  }

  EngineInstance synth;
};

}  // namespace zelk
