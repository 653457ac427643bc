// The fuzz targets' reused instance must come back from whatever calls an input made, as those
// calls were noted, to the state of its first restore: otherwise an input's outcome depends on
// the inputs before it, and a failure found does not reproduce from its input alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "synth/SynthPlug.h"
#include "tests/fuzz/ReusedEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"

using zelk::engine::Voice;
using zelk::synth::SynthPlug;

namespace zelk {

namespace {

// What host calls and the engine show of the state Restore returns to.
struct Snapshot {
  intptr_t program;
  std::string name;
  std::vector<uint8_t> programChunk, bank;
  double sampleRate;
  int blockFrames;
  double bend;
  int activeVoices;
  int connectedOutputs;
};

// Reads the effect directly and notes nothing, so it belongs right after Restore: saving the bank
// stores the current values into the program's slot, which by then holds the same ones.
Snapshot Take(const InProcessEffect& effect) {
  Snapshot s;
  s.program = effect.Dispatch(effGetProgram);
  char name[256] = {};
  effect.Dispatch(effGetProgramName, 0, 0, name);
  s.name = name;
  s.programChunk = effect.Chunk(false);
  s.bank = effect.Chunk(true);
  const SynthPlug& plug = effect.Plug();
  s.sampleRate = plug.SampleRate();
  s.blockFrames = plug.BlockFrames();
  s.bend = plug.Engine().State().pitchBend.current;
  s.activeVoices = 0;
  for (const Voice& voice : plug.Engine().State().voices) s.activeVoices += voice.IsActive();
  s.connectedOutputs = 0;
  for (int i = 0; i < plug.NOutputs(); ++i) s.connectedOutputs += plug.OutputConnected(i);
  return s;
}

// Calls made as the fuzz harnesses make them, each noted before it is made.
class NotingHost {
public:
  // Both references must belong together: the effect is the one this ReusedEffect's Restore
  // returned, or the notes would describe another instance.
  NotingHost(ReusedEffect& reused, const InProcessEffect& effect)
      : mReused(reused), mEffect(effect) {}

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    mReused.NoteDispatch(opcode, value);
    return mEffect.Dispatch(opcode, index, value, ptr, opt);
  }
  // Saving is noted like a change, because a bank save writes the current values into the
  // program's slot.
  std::vector<uint8_t> Chunk(bool bank) {
    mReused.Touch(ReusedEffect::DispatchCalls(effGetChunk));
    return mEffect.Chunk(bank);
  }
  // The 0 stands in for a value that NoteDispatch reads only for effSetProgram. Whether a bank was
  // accepted is known only from the result, so kBank is added after the call; a refused bank
  // leaves just kPrograms noted.
  void SetChunk(const std::vector<uint8_t>& bytes, bool bank) {
    mReused.NoteDispatch(effSetChunk, 0);
    if (mEffect.SetChunk(bytes, bank) == 1 && bank) mReused.Touch(ReusedEffect::kBank);
  }
  // effSetProgramName acts on the current program, hence the switch first, which also marks the
  // slot as visited for Restore. The renamed program stays current.
  void Rename(int program, const char* name) {
    Dispatch(effSetProgram, 0, program);
    Dispatch(effSetProgramName, 0, 0, const_cast<char*>(name));
  }
  void SetParameter(int index, float value) {
    mReused.Touch(ReusedEffect::kParameters);
    mEffect.Effect()->setParameter(mEffect.Effect(), index, value);
  }
  // Each message needs three bytes, even a program change, whose third is padding. All of them
  // share the one delta.
  void Play(const std::vector<std::vector<uint8_t>>& messages, int delta = 0) {
    MidiList list;
    for (const std::vector<uint8_t>& m : messages) {
      list.Add(delta, m[0], m[1], m[2]);
      mReused.NoteMidi(m[0], m[1]);
    }
    mReused.Touch(ReusedEffect::kEvents);
    mEffect.Dispatch(effProcessEvents, 0, 0, list.Events());
  }
  void Render(int frames) {
    std::vector<double> left(frames), right(frames);
    double* outputs[2] = {left.data(), right.data()};
    mEffect.Effect()->processDoubleReplacing(mEffect.Effect(), nullptr, outputs, frames);
  }

private:
  ReusedEffect& mReused;
  const InProcessEffect& mEffect;
};

struct Case {
  const char* name;
  std::function<void(NotingHost&)> make;
};

// Each case starts from a restored instance, so it may leave any mess it likes, and together they
// reach the different branches of Restore.
const Case kCases[] = {
    {"parameters",
     [](NotingHost& h) {
       for (int index : {2, 24, 54}) h.SetParameter(index, 0.9f);
     }},
    {"notes, bend, wheel and mapped controllers",
     [](NotingHost& h) {
       // The bend bytes 0x7F 0x7F make 16383, the top of a 14-bit range centred on 8192.
       // Controller 64 is MIDI's sustain pedal, held down here, and no note is released, so
       // Restore meets sounding voices.
       h.Play({{0x90, 60, 100},
               {0x90, 64, 90},
               {0xE0, 0x7F, 0x7F},
               {0xB0, 1, 90},
               {0xB0, 74, 10},
               {0xB0, 64, 127}});
       h.Render(256);
     }},
    {"notes still queued",
     [](NotingHost& h) {
       // Nothing renders afterwards, so events due at frame 100 are still waiting when Restore
       // plays its first single frame.
       h.Play({{0x90, 48, 100}, {0xE0, 0, 0}}, 100);
     }},
    {"rate, block size, outputs and suspension",
     [](NotingHost& h) {
       h.Dispatch(effMainsChanged, 0, 0);
       h.Dispatch(effSetSampleRate, 0, 0, nullptr, 192000.0f);
       h.Dispatch(effSetBlockSize, 0, 64);
       VstSpeakerArrangement in{}, out{};
       out.numChannels = 1;
       h.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out);
     }},
    {"the rate alone",
     [](NotingHost& h) { h.Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f); }},
    {"the block size alone", [](NotingHost& h) { h.Dispatch(effSetBlockSize, 0, 32); }},
    {"one output connected, while playing",
     [](NotingHost& h) {
       // The input arrangement is a null pointer here, unlike the case above that passes an empty
       // one.
       VstSpeakerArrangement out{};
       out.numChannels = 1;
       h.Dispatch(effSetSpeakerArrangement, 0, 0, &out);
       h.Play({{0x90, 60, 100}});
       h.Render(64);
     }},
    {"suspended while playing",
     [](NotingHost& h) {
       // Restore has to resume the instance before its single frames can clear the events, and
       // only then puts the set-up back.
       h.Play({{0x90, 60, 100}});
       h.Render(64);
       h.Dispatch(effMainsChanged, 0, 0);
     }},
    {"opened again, then a call the interface does not name",
     [](NotingHost& h) {
       // Neither effOpen nor 1234, which lies beyond the last named opcode, adds a note. Only the
       // parameter change is noted, so selecting the starting program again must be enough.
       h.SetParameter(2, 0.7f);
       h.Dispatch(effOpen);
       h.Dispatch(1234, 5, 6);
     }},
    {"the starting program renamed",
     [](NotingHost& h) { h.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("renamed")); }},
    {"values saved into the starting program's slot",
     [](NotingHost& h) {
       // Once the bank save has put the changed value into the slot, selecting the program again
       // would bring back the wrong one; the noted kPrograms makes Restore load the slot's own
       // chunk.
       h.SetParameter(24, 0.1f);
       h.Chunk(true);
     }},
    {"another program changed, then current",
     [](NotingHost& h) {
       h.Rename(5, "five");
       h.SetParameter(24, 0.2f);
       h.Chunk(true);
     }},
    {"a program chunk",
     [](NotingHost& h) {
       // Program 3 is only read, while 8 receives its values. An accepted program chunk does not
       // set kBank, so the slots are put back one by one.
       h.Dispatch(effSetProgram, 0, 3);
       const std::vector<uint8_t> three = h.Chunk(false);
       h.Dispatch(effSetProgram, 0, 8);
       h.SetChunk(three, false);
     }},
    {"an empty slot filled", [](NotingHost& h) { h.Rename(95, "filled"); }},
    {"programs other than the current one renamed",
     [](NotingHost& h) {
       // Ending on 40 means that neither renamed slot is current: Restore finds 20 and 30 only
       // through the visits noted by the switches.
       h.Rename(20, "twenty");
       h.Rename(30, "thirty");
       h.Dispatch(effSetProgram, 0, 40);
     }},
    {"a bank chunk",
     [](NotingHost& h) {
       h.Rename(50, "fifty");
       h.Rename(97, "ninety-seven");
       h.SetChunk(h.Chunk(true), true);
     }},
    {"a program change",
     [](NotingHost& h) {
       h.Play({{0xC0, 12, 0}});
       h.Render(64);
     }},
    {"two program changes in one list",
     [](NotingHost& h) {
       // Both programs are noted although 12 comes last, since passing through 90 would fill its
       // slot if that were empty.
       h.Play({{0xC0, 90, 0}, {0xC0, 12, 0}});
       h.Render(64);
     }},
    {"values saved into a program reached by a program change",
     [](NotingHost& h) {
       // Nothing renders in between, but the moment the change takes effect does not matter: 33 is
       // noted as visited, and the starting program's slot is put back in any case.
       h.Play({{0xC0, 33, 0}});
       h.SetParameter(24, 0.3f);
       h.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("thirty-three"));
       h.Dispatch(effSetProgram, 0, 34);
     }},
    {"a bank chunk refused",
     [](NotingHost& h) {
       // Half a bank is still sent as a bank. When it is refused kBank stays unset, and Restore
       // works from the noted slots.
       std::vector<uint8_t> bank = h.Chunk(true);
       bank.resize(bank.size() / 2);
       h.SetChunk(bank, true);
     }},
};

TEST(ReusedEffect, RestoreUndoesWhatTheNotedCallsChanged) {
  TestHost host{TestHost::Mode::kLean};
  ReusedEffect& reused = ReusedEffect::Shared(host.Callback());
  // The reference is itself the result of a Restore, so the cases are held to what Restore
  // reaches, not to a newly opened instance.
  const Snapshot restored = Take(reused.Restore());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    NotingHost calls(reused, reused.Restore());
    c.make(calls);
    const Snapshot s = Take(reused.Restore());
    EXPECT_EQ(s.program, restored.program);
    EXPECT_EQ(s.name, restored.name);
    EXPECT_TRUE(s.programChunk == restored.programChunk);
    EXPECT_TRUE(s.bank == restored.bank);
    EXPECT_EQ(s.sampleRate, restored.sampleRate);
    EXPECT_EQ(s.blockFrames, restored.blockFrames);
    // Bend and voices are compared with zero, not with the reference, so a first restore that left
    // something sounding would fail too.
    EXPECT_EQ(s.bend, 0.0);
    EXPECT_EQ(s.activeVoices, 0);
    EXPECT_EQ(s.connectedOutputs, restored.connectedOutputs);
  }
}

}  // namespace

}  // namespace zelk
