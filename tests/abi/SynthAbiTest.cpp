// zelk.so as a host sees it: identity, parameters, programs and chunks, through the exported
// entry point and the AEffect callbacks only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/EffectFixture.h"

namespace zelk {

namespace {

// Opened once, on first use, and kept open until the process ends, so its code stays loaded for
// each effect the tests create and destroy.
PluginLibrary& SynthAbiLibrary() {
  static PluginLibrary library(ZELK_PLUGIN_PATH);
  return library;
}

class SynthAbi : public EffectFixture {
protected:
  SynthAbi() : EffectFixture(SynthAbiLibrary()) {}
  static PluginLibrary& Library() { return SynthAbiLibrary(); }
  std::string Display(int index) { return Text(effGetParamDisplay, index); }
  std::vector<std::string> Displays() {
    std::vector<std::string> texts;
    for (int i = 0; i < effect->numParams; ++i) texts.push_back(Display(i));
    return texts;
  }
  // A program chunk: header, marker and the given plain values.
  static std::vector<uint8_t> ProgramChunk(int32_t marker, const std::vector<double>& values,
                                           bool extraWord = false) {
    // Eight fixed header bytes come first, so the marker sits at byte 8 and the values at byte 12,
    // or at 16 with the extra word. Numbers are copied in the machine's own byte order, which has
    // to match the plug-in's.
    std::vector<uint8_t> bytes = {0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00};
    auto put = [&](const void* p, std::size_t n) {
      bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    put(&marker, 4);
    if (extraWord) put(&marker, 4);
    for (double v : values) put(&v, 8);
    return bytes;
  }
  // Reads the values from a program chunk because it carries doubles in plain units, while
  // getParameter gives a normalised float and the display text is rounded. The chunk must hold at
  // least 12 + 58 * 8 = 476 bytes.
  std::vector<double> PlainValues() {
    const std::vector<uint8_t> chunk = Chunk(false);
    std::vector<double> values(58);
    std::memcpy(values.data(), chunk.data() + 12, 58 * 8);
    return values;
  }
};

}  // namespace

TEST_F(SynthAbi, Identity) {
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->uniqueID, 0x5A656C6B);
  EXPECT_EQ(effect->version, 10201);
  EXPECT_EQ(effect->numInputs, 0);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->numParams, 58);
  EXPECT_EQ(effect->numPrograms, 100);
  EXPECT_EQ(effect->flags, 0x1131);  // with an editor
  EXPECT_EQ(Text(effGetEffectName), "Zelk (no SSE2)");
  EXPECT_EQ(Text(effGetVendorString), "Varno");
  EXPECT_EQ(Text(effGetProductString), "");
  EXPECT_EQ(Dispatch(effGetInputProperties, 0, 0, Text(effGetEffectName).data()), 0);
}

TEST_F(SynthAbi, ExportsOnlyTheEntryPoints) {
  EXPECT_EQ(DefinedDynamicSymbols(ZELK_PLUGIN_PATH),
            (std::vector<std::string>{"VSTPluginMain", "main"}));
}

TEST_F(SynthAbi, NamesAndLabels) {
  struct Case {
    int index;
    const char* name;
    const char* label;
  };
  // Names are cut at 32 characters: "cutoff modulation source (LFO/AD" has lost its end, while
  // "velocity to amp envelope scaling" is exactly 32 long and stays whole.
  const Case cases[] = {
      {0, "drive", ""},
      {21, "cutoff modulation source (LFO/AD", ""},
      {39, "velocity to amp envelope scaling", ""},
      {40, "velocity to filter envelope scal", ""},
      {54, "effect level (phaser/dry/chorus)", ""},
      {24, "filter cutoff frequency", "Hz"},
      {15, "fine tune 2", "cents"},
      {9, "semitone tune 1", "st"},
      {57, "unused", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(effGetParamName, c.index), c.name) << c.index;
    EXPECT_EQ(Text(effGetParamLabel, c.index), c.label) << c.index;
  }
}

TEST_F(SynthAbi, DefaultsThroughRoughStrings) {
  Dispatch(effSetProgram, 0, 58);
  EXPECT_EQ(Text(effGetProgramName), "Rough Strings");
  EXPECT_EQ(Display(2), "poly 8");
  EXPECT_EQ(Display(31), "off");
  EXPECT_EQ(Display(54), "0");
  EXPECT_EQ(Display(17), "0.07");
  EXPECT_EQ(Display(53), "on");
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 24), 1.0f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 30), 0.0f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 9), 0.5f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 54), 0.5f);
  // The display rounds 0.06666666666667 to 0.07, but the chunk has to keep the stored digits, so
  // these are compared exactly.
  const std::vector<double> values = PlainValues();
  EXPECT_EQ(values[17], 0.06666666666667);
  EXPECT_EQ(values[18], 0.16666666666667);
  EXPECT_EQ(values[20], 0.08333333333333);
}

TEST_F(SynthAbi, EnumsQuantiseUpward) {
  effect->setParameter(effect, 2, 0.5f);
  // Setting has already rounded the value to a whole position, so the display, which truncates,
  // can't fall to the entry below.
  EXPECT_EQ(Display(2), "unison 4");
  effect->setParameter(effect, 31, 1.0f);
  EXPECT_EQ(Display(31), "1/4");
  effect->setParameter(effect, 55, 0.5f);
  EXPECT_EQ(Display(55), "pluck");
}

TEST_F(SynthAbi, NewInstancePlaysAcceptNoSubstitute) {
  EXPECT_EQ(Dispatch(effGetProgram), 0);
  EXPECT_EQ(Text(effGetProgramName), "Accept No Substitute");
  // Inverse of the cubic curve over 10..18000: 171.98 lies 161.98 / 17990, about 0.009, of the way
  // up, and the cube root of that is about 0.208.
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 24),
                  static_cast<float>(std::pow((171.98 - 10) / 17990, 1.0 / 3)));
  EXPECT_EQ(Display(0), "8.42");
  EXPECT_EQ(Display(2), "poly 8");
  EXPECT_EQ(Display(6), "pulse");
  EXPECT_EQ(Display(9), "12");
  EXPECT_EQ(Display(14), "-12");
  EXPECT_EQ(Display(55), "scrawl");
  EXPECT_EQ(Display(56), "on");
}

TEST_F(SynthAbi, ProgramNames) {
  struct Case {
    int index;
    intptr_t result;
    const char* name;
  };
  const Case cases[] = {{0, 1, "Accept No Substitute"},
                        {2, 1, "Bassface"},
                        {84, 1, "Yak Butter"},
                        {85, 1, "- 85 -"},
                        {99, 1, "- 99 -"},
                        {100, 0, ""}};
  for (const Case& c : cases) {
    // The buffer starts filled so that program 100 has to show two things: a result of 0 and a
    // name overwritten with an empty string.
    char name[256] = "unchanged";
    EXPECT_EQ(Dispatch(effGetProgramNameIndexed, c.index, 0, name), c.result) << c.index;
    EXPECT_STREQ(name, c.name);
  }
}

TEST_F(SynthAbi, FactoryPresetsLoadAsStored) {
  Dispatch(effSetProgram, 0, 58);
  const std::vector<std::string> defaults = Displays();

  Dispatch(effSetProgram, 0, 15);
  EXPECT_EQ(Text(effGetProgramName), "Dearly Beloved");
  EXPECT_EQ(Display(55), "lick");
  const std::vector<std::string> dearly = Displays();
  // These are expected at the defaults read from program 58; 55 is left out because this preset
  // shows "lick" there.
  for (int i : {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 56}) EXPECT_EQ(dearly[i], defaults[i]) << i;

  for (int program : {3, 6, 14}) {
    Dispatch(effSetProgram, 0, program);
    // "1/4" is the top entry, the one a normalised 1.0 selects, so a larger stored value ends
    // there.
    EXPECT_EQ(Display(31), "1/4") << "stored above the range, limited on load: " << program;
  }

  Dispatch(effSetProgram, 0, 54);
  EXPECT_EQ(Text(effGetProgramName), "Programming Baseline");
  EXPECT_EQ(Display(1), "10.00");
  EXPECT_EQ(Display(2), "poly 16");
  EXPECT_EQ(Display(48), "20");
  EXPECT_EQ(Display(53), "off");

  Dispatch(effSetProgram, 0, 38);
  EXPECT_EQ(Text(effGetProgramName), "Lunar Whistle");
  EXPECT_EQ(Display(2), "mono");
  EXPECT_EQ(Display(23), "0.94");
  EXPECT_EQ(Display(31), "2");
  EXPECT_EQ(Display(48), "3400");
}

TEST_F(SynthAbi, EmptySlotBecomesAUserPreset) {
  const std::vector<float> before = Params();
  Dispatch(effSetProgram, 0, 90);
  EXPECT_EQ(Dispatch(effGetProgram), 90);
  EXPECT_EQ(Text(effGetProgramName), "user preset 1");
  // The empty slot takes over the live sound, so switching to it must not change a parameter.
  EXPECT_EQ(Params(), before);
  Dispatch(effSetProgram, 0, 91);
  // Slot 90 has used number 1, so the next empty slot gets 2.
  EXPECT_EQ(Text(effGetProgramName), "user preset 2");
}

TEST_F(SynthAbi, ProgramChunkLayout) {
  const std::vector<uint8_t> chunk = Chunk(false);
  // 8 header bytes, a 4-byte marker and 58 doubles: 8 + 4 + 464 = 476. The marker bytes 0xE9, 0x03
  // are 1001, low byte first.
  ASSERT_EQ(chunk.size(), 476u);
  EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 12),
            (std::vector<uint8_t>{0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00, 0xE9, 0x03, 0x00,
                                  0x00}));
  EXPECT_EQ(PlainValues()[0], 8.42);
  EXPECT_EQ(PlainValues()[24], 171.98);
}

TEST_F(SynthAbi, BankChunkLayout) {
  const std::vector<uint8_t> bank = Chunk(true);
  ASSERT_GE(bank.size(), 8u);
  // Bank entries follow the 8-byte header directly, without a marker. Each is a 4-byte name
  // length, the name without a terminator, a flag byte and, when the flag is set, 464 bytes of
  // values.
  std::size_t pos = 8;
  int entries = 0;
  while (pos + 4 <= bank.size()) {
    int32_t length;
    std::memcpy(&length, bank.data() + pos, 4);
    ASSERT_GE(length, 0);
    const std::string name(reinterpret_cast<const char*>(bank.data() + pos + 4), length);
    const uint8_t flag = bank[pos + 4 + length];
    if (entries == 2) {
      EXPECT_EQ(name, "Bassface");
      EXPECT_EQ(flag, 1);
    }
    if (entries == 99) {
      EXPECT_EQ(name, "- 99 -");
      EXPECT_EQ(flag, 0);
    }
    EXPECT_EQ(flag, entries < 85 ? 1 : 0) << entries;
    // "Bassface", for example, takes 4 + 8 + 1 + 464 = 477 bytes.
    pos += 4 + length + 1 + (flag ? 464 : 0);
    ++entries;
  }
  EXPECT_EQ(entries, 100);
  EXPECT_EQ(pos, bank.size());
}

TEST_F(SynthAbi, ChunksRoundTripIntoAFreshInstance) {
  // 37 and 100 share no factor, so the 58 settings all differ (0, 0.37, 0.74, 0.11 and so on),
  // which helps to reveal parameters restored in the wrong order.
  for (int i = 0; i < 58; ++i) effect->setParameter(effect, i, float((i * 37) % 100) / 100.0f);
  Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Mine"));
  const std::vector<float> params = Params();
  const std::vector<uint8_t> program = Chunk(false);
  // The edits were made only through setParameter, yet the bank has to carry them in program 0;
  // reloading that program below depends on it.
  const std::vector<uint8_t> bank = Chunk(true);

  TestHost otherHost;
  const PluginInstance fresh(Library().entry, otherHost.Callback());
  ASSERT_NE(fresh.Effect(), nullptr);
  EXPECT_EQ(fresh.SetChunk(program, false), 1);
  EXPECT_EQ(fresh.Params(), params);
  // Moving to program 7 first makes it visible that loading a bank doesn't jump back to program 0.
  fresh.Dispatch(effSetProgram, 0, 7);
  EXPECT_EQ(fresh.SetChunk(bank, true), 1);
  EXPECT_EQ(fresh.Dispatch(effGetProgram), 7) << "the bank keeps the current program";
  fresh.Dispatch(effSetProgram, 0, 0);
  EXPECT_EQ(fresh.Text(effGetProgramName), "Mine");
  EXPECT_EQ(fresh.Params(), params);
  // Loading stores the three factory values kept above their range as limited values, so
  // the first re-save may differ there; from then on a save restores to itself.
  const std::vector<uint8_t> again = fresh.Chunk(true);
  EXPECT_EQ(again.size(), bank.size());
  EXPECT_EQ(fresh.SetChunk(again, true), 1);
  EXPECT_EQ(fresh.Chunk(true), again);
}

TEST_F(SynthAbi, ProgramChunkMarkers) {
  std::vector<double> values(58, 0.0);
  values[9] = 25;  // "semitone tune 1" is -12..12
  values[24] = 440;
  const std::vector<float> before = Params();
  EXPECT_EQ(SetChunk(ProgramChunk(999, values), false), 1) << "refused marker still succeeds";
  EXPECT_EQ(Params(), before);

  // Marker 1000 has one more 4-byte word before the values; reading on without skipping it would
  // misalign every double.
  EXPECT_EQ(SetChunk(ProgramChunk(1000, values, true), false), 1);
  EXPECT_EQ(PlainValues()[9], 12.0);
  EXPECT_EQ(PlainValues()[24], 440.0);

  values[24] = 1000;
  EXPECT_EQ(SetChunk(ProgramChunk(1001, values), false), 1);
  EXPECT_EQ(PlainValues()[24], 1000.0);

  const std::vector<float> loaded = Params();
  std::vector<uint8_t> cut = ProgramChunk(1001, values);
  // 376 bytes remain, 364 of them values, which is 45 and a half doubles. The load is refused as a
  // whole, so the 45 readable ones must not be applied either.
  cut.resize(cut.size() - 100);
  EXPECT_EQ(SetChunk(cut, false), 0) << "cut in the middle of the values";
  EXPECT_EQ(Params(), loaded);
  // An empty value list leaves just header and marker, 12 bytes, so the extra word is the first
  // thing missing.
  std::vector<uint8_t> noWord = ProgramChunk(1000, {});
  EXPECT_EQ(SetChunk(noWord, false), 0) << "marker 1000 without its extra word";
  EXPECT_EQ(SetChunk(std::vector<uint8_t>(noWord.begin(), noWord.begin() + 8), false), 0)
      << "header only";
  EXPECT_EQ(Params(), loaded);
}

}  // namespace zelk
