// The engine with no plug-in around it: an adapter's whole job is to push the values, the
// context and the transport, and to serve the sinks. Built that way, the engine must sound as
// it does inside the plug-in and report every parameter it moves and all the MIDI it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

class StandaloneEngine : public EngineFixture {
protected:
  static constexpr double kTempo = 120.0;  // the test host's

  // Opened as a host opens the plug-in, then given the plug-in's program.
  void OpenWithPlugValues() {
    engine.Prepare(EngineContext{44100.0, kBlock});
    engine.Reset(transport);
    for (int i = 0; i < kParamCount; ++i) engine.SetParam(i, plug.ParamAt(i)->Value());
    engine.Reset(transport);
  }

  std::vector<double> RenderEngine(int frames) {
    std::vector<double> left(frames), right(frames);
    double* outputs[2] = {left.data(), right.data()};
    transport.hostBlockFrames = frames;
    engine.ProcessBlock(outputs, frames, transport);
    return left;
  }

  EngineSinkRecorder sinks;
  SynthEngine engine{sinks, sinks, sinks};
  Transport transport{0, kTempo, 44100.0 / kTempo * 60.0, 0, kBlock};
};

TEST_F(StandaloneEngine, SoundsAsInsideThePlugIn) {
  for (int program : {0, 21, 58}) {
    SCOPED_TRACE(program);
    plug.LoadPreset(program);
    OpenWithPlugValues();
    plug.Engine().Random().Seed(1234);
    engine.Random().Seed(1234);
    Send(0x90, 57, 100);
    engine.HandleMidiEvent(IMidiEvent{0, 0x90, 57, 100});
    double peak = 0.0;
    for (int block = 0; block < 8; ++block) {
      const std::vector<double> expected = Render(kBlock);
      ASSERT_EQ(expected, RenderEngine(kBlock)) << "block " << block;
      for (double x : expected) peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.01);
    plug.Engine().AllNotesOff(false);
    engine.AllNotesOff(false);
  }
}

TEST_F(StandaloneEngine, ReportsWhatItMovesAndSends) {
  struct Case {
    uint8_t controller;
    int param;
    bool showInEditor;
    bool beforeTheBlock;  // applied at once, or queued for its time in the block
  };
  const Case kCases[] = {
      {14, kParamDrive, true, true},        // a mapped controller
      {93, kParamEffectLevel, true, true},  // the effect level from the phaser side
      {74, kParamCutoff, true, false},      // a smoothed target
      {1, kParamModWheel, false, false},    // the wheel shows itself, not the parameter
  };
  OpenWithPlugValues();
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.controller));
    sinks.moved.clear();
    sinks.midiOut.clear();
    const IMidiEvent event{0, 0xB0, c.controller, 64};
    engine.HandleMidiEvent(event);
    ASSERT_EQ(sinks.moved.size(), c.beforeTheBlock ? 1u : 0u);
    RenderEngine(kBlock);
    ASSERT_EQ(sinks.moved.size(), 1u);
    EXPECT_EQ(sinks.moved[0].param, c.param);
    EXPECT_EQ(sinks.moved[0].showInEditor, c.showInEditor);
    EXPECT_EQ(engine.Params()[c.param], sinks.Plain(c.param, sinks.moved[0].normalized));
    ASSERT_EQ(sinks.midiOut.size(), 1u) << "MIDI through";
    EXPECT_EQ(sinks.midiOut[0].data1, c.controller);
  }

  engine.HandleMidiEvent(IMidiEvent{0, 0xC0, 7, 0});
  EXPECT_EQ(sinks.programs, std::vector<int>{7});

  sinks.midiOut.clear();
  engine.PlayGuiKey(60, 90);
  EXPECT_TRUE(sinks.midiOut.empty()) << "the editor's keys reach the host after the next block";
  RenderEngine(kBlock);
  ASSERT_EQ(sinks.midiOut.size(), 1u);
  EXPECT_EQ(sinks.midiOut[0].status, 0x90);
  engine.AllNotesOff(true);
  EXPECT_EQ(sinks.midiOut.back().data1, 123);
}

}  // namespace

}  // namespace zelk
