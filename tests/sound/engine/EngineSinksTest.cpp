// What the engine tells its adapter: every parameter a controller moves, with the value it now
// holds, whether the editor shows it, the program a program change asks for, and all the MIDI
// it passes on or plays from the editor's keys.
#include <gtest/gtest.h>

#include <vector>

#include "tests/sound/engine/EngineFixture.h"

using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

class EngineSinks : public EngineFixture {};

TEST_F(EngineSinks, ReportWhatTheEngineMovesAndSends) {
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
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.controller));
    synth.moved.clear();
    synth.midiOut.clear();
    const IMidiEvent event{0, 0xB0, c.controller, 64};
    synth.Engine().HandleMidiEvent(event);
    ASSERT_EQ(synth.moved.size(), c.beforeTheBlock ? 1u : 0u);
    Render(kBlock);
    ASSERT_EQ(synth.moved.size(), 1u);
    EXPECT_EQ(synth.moved[0].param, c.param);
    EXPECT_EQ(synth.moved[0].showInEditor, c.showInEditor);
    EXPECT_EQ(synth.Engine().Params()[c.param], synth.Value(c.param));
    ASSERT_EQ(synth.midiOut.size(), 1u) << "MIDI through";
    EXPECT_EQ(synth.midiOut[0].data1, c.controller);
  }

  synth.Engine().HandleMidiEvent(IMidiEvent{0, 0xC0, 7, 0});
  EXPECT_EQ(synth.programs, std::vector<int>{7});

  synth.midiOut.clear();
  synth.Engine().PlayGuiKey(60, 90);
  EXPECT_TRUE(synth.midiOut.empty()) << "the editor's keys reach the host after the next block";
  Render(kBlock);
  ASSERT_EQ(synth.midiOut.size(), 1u);
  EXPECT_EQ(synth.midiOut[0].status, 0x90);
  synth.Engine().AllNotesOff(true);
  EXPECT_EQ(synth.midiOut.back().data1, 123);
}

}  // namespace

}  // namespace zelk
