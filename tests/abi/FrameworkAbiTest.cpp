// The framework as a host sees it: the test plug-in library is loaded with dlopen and driven
// only through its exported entry point and the AEffect callbacks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/EffectFixture.h"

namespace zelk {

namespace {

// Loaded on the first call and kept for the whole run, so the tests share one handle. A failed
// load is not caught here; SetUp meets the null entry and reports the error text.
PluginLibrary& FrameworkAbiLibrary() {
  static PluginLibrary library(ZELK_TEST_PLUG_PATH);
  return library;
}

class FrameworkAbi : public EffectFixture {
protected:
  FrameworkAbi() : EffectFixture(FrameworkAbiLibrary()) {}
  static PluginLibrary& Library() { return FrameworkAbiLibrary(); }
};

}  // namespace

TEST_F(FrameworkAbi, ExportsOnlyTheEntryPoints) {
  EXPECT_NE(dlsym(Library().handle, "main"), nullptr);
  // Compared whole and in order, so an extra exported symbol fails as surely as a missing one.
  EXPECT_EQ(DefinedDynamicSymbols(ZELK_TEST_PLUG_PATH),
            (std::vector<std::string>{"VSTPluginMain", "main"}));
}

TEST_F(FrameworkAbi, EffectRecord) {
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->numParams, 6);
  EXPECT_EQ(effect->numPrograms, 3);
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->flags, effFlagsCanReplacing | effFlagsCanDoubleReplacing |
                               effFlagsProgramChunks | effFlagsCanMono);
  EXPECT_EQ(effect->uniqueID, 0x54657374);
  EXPECT_EQ(effect->version, 10201);
  EXPECT_EQ(effect->ioRatio, 1.0f);
  EXPECT_EQ(effect->initialDelay, 0);
  EXPECT_NE(effect->processReplacing, nullptr);
  EXPECT_NE(effect->processDoubleReplacing, nullptr);
}

TEST_F(FrameworkAbi, FixedAnswers) {
  struct Case {
    int32_t opcode;
    intptr_t result;
  };
  // Each opcode goes out with index, value and opt at zero and a null pointer. The last rows are
  // bare numbers, one of them negative, and must still get a plain 0.
  const Case cases[] = {
      {effGetVstVersion, 2400},
      {effIdentify, 0x4E764566},
      {effGetPlugCategory, 1},
      {effCanBeAutomated, 1},
      {effProcessVarIo, 0},
      {effEditGetRect, 0},
      {effEditOpen, 0},
      {effEditClose, 0},
      {effEditIdle, 0},
      {effIdle, 0},
      {effGetVu, 0},
      {effString2Parameter, 0},
      {effGetTailSize, 0},
      {effSetBypass, 0},
      {effGetVendorVersion, 0},
      {effKeysRequired, 0},
      {effBeginSetProgram, 0},
      {effEndSetProgram, 0},
      {70, 0},
      {1000, 0},
      {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Dispatch(c.opcode), c.result) << c.opcode;
}

TEST_F(FrameworkAbi, CanDo) {
  struct Case {
    const char* text;
    intptr_t result;
  };
  // Matching respects case, as the capital R shows. The 0xBEEF0000 answers have bit 31 set:
  // widened from unsigned they stay positive in a 64-bit intptr_t, while an answer passed through
  // int32_t would be sign-extended and differ.
  const Case cases[] = {
      {"receiveVstMidiEvent", 1},
      {"receiveVstEvents", 1},
      {"sendVstEvents", 1},
      {"sendVstMidiEvent", 1},
      {"receiveVstTimeInfo", 1},
      {"ReceiveVstTimeInfo", 0},
      {"hasCockosExtensions", static_cast<intptr_t>(0xBEEF0000u)},
      {"hasCockosViewAsConfig", static_cast<intptr_t>(0xBEEF0000u)},
      {"offline", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dispatch(effCanDo, 0, 0, const_cast<char*>(c.text)), c.result) << c.text;
  }
  EXPECT_EQ(Dispatch(effCanDo), 0);
}

TEST_F(FrameworkAbi, Strings) {
  EXPECT_EQ(Text(effGetEffectName), "Test Plug");
  EXPECT_EQ(Text(effGetVendorString), "Test Vendor");
  EXPECT_EQ(Text(effGetProductString), "Test Product");
  EXPECT_EQ(Dispatch(effGetEffectName), 0) << "null text pointer";
  EXPECT_EQ(Text(effGetParamName, 4), "Cutoff");
  EXPECT_EQ(Text(effGetParamLabel, 4), "Hz");
  EXPECT_EQ(Text(effGetParamDisplay, 0), "2.50");
  EXPECT_EQ(Text(effGetParamDisplay, 3), "off");
  // Indexes run from 0 to 5, so 6 is the first past the end. Text hands back its filler when
  // nothing was written, which is how a refused index shows.
  EXPECT_EQ(Text(effGetParamName, 6), "unchanged") << "index out of range";
  EXPECT_EQ(Text(effGetParamName, -1), "unchanged");

  MidiKeyName key{};
  key.thisKeyNumber = 60;
  EXPECT_EQ(Dispatch(effGetMidiKeyName, 0, 0, &key), 1);
  EXPECT_STREQ(key.keyName, "C4");
  // The struct still holds "C4" from the call before, so the empty name proves that an unnamed key
  // clears the text.
  key.thisKeyNumber = 61;
  EXPECT_EQ(Dispatch(effGetMidiKeyName, 0, 0, &key), 0);
  EXPECT_STREQ(key.keyName, "");
}

TEST_F(FrameworkAbi, VendorSpecificDisplaysAProposedValue) {
  char text[64] = "unchanged";
  // The opcode asked about travels in index, the parameter number in value and the proposed
  // normalised value in opt.
  EXPECT_EQ(Dispatch(effVendorSpecific, effGetParamDisplay, 4, text, 1.0f), 0xBEEF);
  EXPECT_STREQ(text, "18000");
  EXPECT_EQ(effect->getParameter(effect, 4), 0.0f) << "the parameter itself is unchanged";
  std::strcpy(text, "unchanged");
  // A parameter number out of range still gets 0xBEEF: the answer says that the query is known,
  // not that text was written.
  EXPECT_EQ(Dispatch(effVendorSpecific, effGetParamDisplay, 99, text, 1.0f), 0xBEEF);
  EXPECT_STREQ(text, "unchanged");
  EXPECT_EQ(Dispatch(effVendorSpecific, effGetParamLabel, 4, text, 1.0f), 0);
}

TEST_F(FrameworkAbi, PinProperties) {
  struct Case {
    int32_t opcode;
    int32_t index;
    intptr_t result;
    int32_t flags;
    const char* label;
  };
  const Case cases[] = {
      {effGetOutputProperties, 0, 1, 3, "Output 1"}, {effGetOutputProperties, 1, 1, 1, "Output 2"},
      {effGetOutputProperties, 2, 0, -7, "keep"},    {effGetInputProperties, 0, 1, 3, "Input 1"},
      {effGetInputProperties, -1, 0, -7, "keep"},
  };
  for (const Case& c : cases) {
    VstPinProperties pin{};
    // Fillers that a successful call must replace in flags and label and a refused index must
    // leave, hence -7 and "keep" in the rows with result 0.
    pin.flags = -7;
    std::strcpy(pin.label, "keep");
    pin.arrangementType = 42;
    EXPECT_EQ(Dispatch(c.opcode, c.index, 0, &pin), c.result) << c.opcode << "/" << c.index;
    EXPECT_EQ(pin.flags, c.flags);
    EXPECT_STREQ(pin.label, c.label);
    EXPECT_EQ(pin.arrangementType, 42) << "fields not named are left as passed";
  }
}

TEST_F(FrameworkAbi, ParametersThroughTheCallbacks) {
  effect->setParameter(effect, 1, 0.5f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.5f);
  EXPECT_EQ(Text(effGetParamDisplay, 1), "0");
  effect->setParameter(effect, 2, 0.5f);
  EXPECT_EQ(Text(effGetParamDisplay, 2), "e4") << "enum rounds 3.5 up";
  effect->setParameter(effect, 0, 7.0f);
  EXPECT_EQ(Text(effGetParamDisplay, 0), "10.00") << "normalised values are limited to 0..1";
  // The 10.00 is left from the call before, so reading it again shows that nothing changed. NaN
  // compares false with both limits, so clamping by comparison alone need not stop it; minus
  // infinity is ordered and ends at the bottom.
  effect->setParameter(effect, 0, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Text(effGetParamDisplay, 0), "10.00") << "NaN is ignored";
  effect->setParameter(effect, 0, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Text(effGetParamDisplay, 0), "0");
  effect->setParameter(effect, 99, 0.5f);
  EXPECT_EQ(effect->getParameter(effect, 99), 0.0f);
  EXPECT_EQ(effect->getParameter(effect, -1), 0.0f);
  EXPECT_EQ(host.Count(audioMasterAutomate), 0) << "host changes are not reported back";
}

TEST_F(FrameworkAbi, Programs) {
  char name[256];
  struct Case {
    int32_t index;
    intptr_t result;
    const char* name;
  };
  const Case cases[] = {{0, 1, "First"}, {1, 1, "Second"}, {2, 1, "- 2 -"}, {3, 0, ""}};
  // The rows share one buffer, so index 3 has to overwrite the "- 2 -" of the row before to give
  // an empty string.
  for (const Case& c : cases) {
    EXPECT_EQ(Dispatch(effGetProgramNameIndexed, c.index, 0, name), c.result) << c.index;
    EXPECT_STREQ(name, c.name);
  }
  // Choosing a program also loads its values: parameter 0 shows 2.50 in a new instance and 7.50
  // here.
  Dispatch(effSetProgram, 0, 1);
  EXPECT_EQ(Dispatch(effGetProgram), 1);
  EXPECT_EQ(Text(effGetProgramName), "Second");
  EXPECT_EQ(Text(effGetParamDisplay, 0), "7.50");
  Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Renamed"));
  EXPECT_EQ(Text(effGetProgramName), "Renamed");
  // Read by index before it was chosen, this slot was called "- 2 -"; as the current program it
  // has another name.
  Dispatch(effSetProgram, 0, 2);
  EXPECT_EQ(Text(effGetProgramName), "user preset 1");
  Dispatch(effSetProgram, 0, 7);
  EXPECT_EQ(Dispatch(effGetProgram), 2) << "a slot outside the bank is refused";
}

TEST_F(FrameworkAbi, ChunksRoundTrip) {
  effect->setParameter(effect, 0, 0.25f);
  effect->setParameter(effect, 4, 0.5f);
  const std::vector<uint8_t> program = Chunk(false);
  // An 8-byte header and six 8-byte doubles make 56 bytes. Chunk has copied them out, so later
  // edits cannot alter the saved vector.
  ASSERT_EQ(program.size(), 8u + 6 * 8);
  EXPECT_EQ(std::vector<uint8_t>(program.begin(), program.begin() + 8),
            (std::vector<uint8_t>{0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00}));
  const std::vector<float> saved = Params();
  const std::vector<uint8_t> bank = Chunk(true);
  ASSERT_FALSE(bank.empty());

  // Both edited parameters are moved away first, or a load that did nothing would pass.
  effect->setParameter(effect, 0, 1.0f);
  effect->setParameter(effect, 4, 0.0f);
  EXPECT_EQ(SetChunk(program, false), 1);
  EXPECT_EQ(Params(), saved);

  effect->setParameter(effect, 0, 1.0f);
  EXPECT_EQ(SetChunk(bank, true), 1);
  EXPECT_EQ(Params(), saved);
  EXPECT_EQ(Chunk(true), bank);
}

TEST_F(FrameworkAbi, MalformedChunksChangeNothing) {
  effect->setParameter(effect, 0, 0.3f);
  const std::vector<uint8_t> program = Chunk(false);
  const std::vector<uint8_t> bank = Chunk(true);
  const std::vector<float> before = Params();
  std::vector<uint8_t> nanValue = program;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Skips the header and parameter 0, so the NaN fills bytes 16 to 23, the value of parameter 1.
  // The length stays 56, so only a check of the value itself can refuse this chunk.
  std::memcpy(nanValue.data() + 8 + 8, &nan, 8);
  const struct {
    std::vector<uint8_t> bytes;
    bool bank;
    const char* what;
  } cases[] = {
      {std::vector<uint8_t>(program.begin(), program.end() - 3), false, "program cut short"},
      {std::vector<uint8_t>(program.begin(), program.begin() + 4), false, "magic only"},
      {nanValue, false, "value not a number"},
      {std::vector<uint8_t>(bank.begin(), bank.end() - 1), true, "bank cut short"},
      {{}, false, "empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetChunk(c.bytes, c.bank), 0) << c.what;
    EXPECT_EQ(Params(), before) << c.what;
  }
  EXPECT_EQ(Dispatch(effSetChunk, 1, 10, nullptr), 0) << "null data";
  // The pointer is good here; the negative size alone must lead to the refusal.
  EXPECT_EQ(Dispatch(effSetChunk, 1, -1, const_cast<uint8_t*>(program.data())), 0);
}

TEST_F(FrameworkAbi, ProcessCallbacks) {
  Dispatch(effSetBlockSize, 0, 256);
  std::vector<float> in0(256), in1(256), out0(256, 1.0f), out1(256, 1.0f);
  // Multiples of 0.5 from 0 to 3 are exact in float, so copies and doubled sums can be compared
  // for equality. The outputs start at 1, so adding where the call should replace would show.
  for (int i = 0; i < 256; ++i) in0[i] = in1[i] = 0.5f * (i % 7);
  float* ins[] = {in0.data(), in1.data()};
  float* outs[] = {out0.data(), out1.data()};

  effect->processReplacing(effect, ins, outs, 256);
  EXPECT_EQ(out0, in0);
  EXPECT_EQ(out1, in1);

  // This callback adds to what the outputs hold, still the copy of in0 from the call above. That
  // gives 2 * in0, and the two calls cannot change places.
  effect->process(effect, ins, outs, 256);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(out0[i], 2 * in0[i]) << "accumulating at " << i;

  std::vector<double> din(256, 0.25), dout0(256), dout1(256);
  double* dins[] = {din.data(), din.data()};
  double* douts[] = {dout0.data(), dout1.data()};
  effect->processDoubleReplacing(effect, dins, douts, 256);
  EXPECT_EQ(dout0, din);
  EXPECT_EQ(dout1, din);

  // Three blocks have been processed by now, one per callback. Two time requests for each make 6,
  // a lower bound; the count for MIDI is exact.
  EXPECT_EQ(host.Count(audioMasterWantMidi), 3);
  EXPECT_GE(host.Count(audioMasterGetTime), 6) << "position and tempo asked for each block";
}

TEST_F(FrameworkAbi, SpeakerArrangementsConnectChannels) {
  VstSpeakerArrangement* in = nullptr;
  VstSpeakerArrangement* out = nullptr;
  // The address of the input pointer goes in value, that of the output pointer in ptr. The plug-in
  // sets both, and they are checked before being read.
  EXPECT_EQ(Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out), 1);
  ASSERT_TRUE(in && out);
  EXPECT_EQ(in->numChannels, 2);
  EXPECT_EQ(out->numChannels, 2);

  VstSpeakerArrangement mono{};
  mono.numChannels = 1;
  EXPECT_EQ(Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &mono), 1);
  std::vector<float> in0(16, 0.75f), out0(16), out1(16, -2.0f);
  // With one input connected a single pointer is passed, so reading ins[1] would leave the array.
  // The second output is still passed, filled with -2 to show any write.
  float* ins[] = {in0.data()};
  float* outs[] = {out0.data(), out1.data()};
  effect->processReplacing(effect, ins, outs, 16);
  EXPECT_EQ(out0, in0);
  EXPECT_EQ(out1, std::vector<float>(16, -2.0f)) << "a disconnected output never reaches the host";
  EXPECT_EQ(Dispatch(effSetSpeakerArrangement), 1);
}

TEST_F(FrameworkAbi, MidiThroughAndOtherEventsGoBack) {
  VstMidiEvent note{};
  note.type = kVstMidiType;
  note.byteSize = sizeof note;
  note.deltaFrames = 17;
  note.midiData[0] = char(0x91);
  note.midiData[1] = 60;
  note.midiData[2] = 99;
  VstEvent sysex{};
  sysex.type = kVstSysExType;
  sysex.byteSize = sizeof sysex;
  // Laid out like VstEvents, with room for three pointers. The null in the middle must be skipped
  // without ending the list, since the event behind it is expected back.
  struct {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[3];
  } list{3, 0, {reinterpret_cast<VstEvent*>(&note), nullptr, &sysex}};
  EXPECT_EQ(Dispatch(effProcessEvents, 0, 0, &list), 1);
  // No block has been processed yet: the events come back during the dispatcher call itself.
  ASSERT_EQ(host.midiOut.size(), 1u);
  EXPECT_EQ(host.midiOut[0].deltaFrames, 17);
  EXPECT_EQ(host.midiOut[0].status, 0x91);
  EXPECT_EQ(host.midiOut[0].data1, 60);
  EXPECT_EQ(host.midiOut[0].data2, 99);
  EXPECT_EQ(host.otherEventTypes, std::vector<int32_t>{kVstSysExType});
  EXPECT_EQ(Dispatch(effProcessEvents), 0);
}

TEST_F(FrameworkAbi, OpenIdentifiesTheHostOnce) {
  host.productName = "Adobe Audition";
  host.vendorVersion = 20105;
  Dispatch(effOpen);
  // The second open must not ask again, so both counts below stay at 1.
  Dispatch(effOpen);
  EXPECT_EQ(host.Count(audioMasterGetProductString), 1);
  EXPECT_EQ(host.Count(audioMasterGetVendorVersion), 1);
  EXPECT_EQ(effect->numOutputs, 2);
}

TEST_F(FrameworkAbi, UnnamedHostAskedForNoVersion) {
  Dispatch(effOpen);
  // The product name keeps the test host's default here. The name is asked for but the version is
  // not, so that second request depends on the first answer.
  EXPECT_EQ(host.Count(audioMasterGetProductString), 1);
  EXPECT_EQ(host.Count(audioMasterGetVendorVersion), 0);
}

}  // namespace zelk
