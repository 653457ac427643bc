/*
 * Drives a small plug-in directly and through its AEffect callbacks, and checks its parameters,
 * presets, saved state and block handling. A fake host records the calls it receives, and the
 * plug-in records changed parameters, resets and rendered slices, so tests clear those records or
 * compare against an earlier count where older entries would blur the result. Preset tests depend
 * on call order, since loading a slot that holds values replaces the live ones, while an empty
 * slot takes them over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/TestHost.h"
#include "tests/abi/TestPlug.h"

using zelk::plug::HeapBuffer;
using zelk::plug::IPresetSlot;
using zelk::plug::IStateBlob;

namespace zelk {

namespace {

class PlugBase : public ::testing::Test {
protected:
  // The host is declared before the plug-in because the plug-in is built with its callback;
  // members are destroyed in reverse, so the host also outlives it.
  TestHost host;
  TestPlug plug{host.Callback()};

  std::vector<double> Values() const {
    std::vector<double> v;
    for (int i = 0; i < plug.NParams(); ++i) v.push_back(plug.ParamAt(i)->Value());
    return v;
  }
  std::vector<std::string> SlotNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < plug.NPresets(); ++i) names.push_back(plug.PresetName(i));
    return names;
  }
  IStateBlob ParamsBlob(const std::vector<double>& values) {
    IStateBlob blob;
    for (double v : values) blob.PutDouble(v);
    return blob;
  }
};

}  // namespace

TEST_F(PlugBase, IdentityAndChannels) {
  EXPECT_TRUE(plug.LegalIO(1, 1));
  // -1 leaves one side open, so a layout with the other count is enough. 1 in with 2 out matches
  // no layout, though each count occurs in one.
  EXPECT_TRUE(plug.LegalIO(2, -1));
  EXPECT_TRUE(plug.LegalIO(-1, 2));
  EXPECT_FALSE(plug.LegalIO(0, 2));
  EXPECT_FALSE(plug.LegalIO(1, 2));
  // The same three parts, 1, 2 and 1, in two forms: decimal, 1 * 10000 + 2 * 100 + 1, and one byte
  // for each part.
  EXPECT_EQ(plug.VersionNumber(true), 10201);
  EXPECT_EQ(plug.VersionNumber(false), 0x10201);
  EXPECT_EQ(plug.NInputs(), 2);
  EXPECT_EQ(plug.NOutputs(), 2);
  EXPECT_EQ(plug.BlockFrames(), 1024);
  EXPECT_EQ(plug.SampleRate(), 44100.0);
}

TEST_F(PlugBase, SamplesPerBeatFollowsTheHostTempo) {
  plug.SetSampleRate(48000);
  // 24000 samples a beat at 48000 a second is 120 beats a minute. Without the time flags, or
  // without time info at all, the answer is 0, so callers must check it before dividing.
  EXPECT_EQ(plug.SamplesPerBeat(), 24000.0);
  host.time.flags = 0;
  EXPECT_EQ(plug.SamplesPerBeat(), 0.0);
  host.timeAvailable = false;
  EXPECT_EQ(plug.SamplesPerBeat(), 0.0);
}

TEST_F(PlugBase, SetParameterFromGuiTellsHostAndPlugin) {
  plug.changed.clear();
  plug.SetParameterFromGUI(TestPlug::kInt, 0.75);
  // The integer spans -12..12, so 0.75 gives -12 + 0.75 * 24 = 6. The host is told the normalised
  // 0.75, not the plain 6.
  EXPECT_EQ(plug.ParamAt(TestPlug::kInt)->Value(), 6.0);
  EXPECT_EQ(plug.changed, std::vector<int>{TestPlug::kInt});
  ASSERT_EQ(host.Count(audioMasterAutomate), 1);
  EXPECT_EQ(host.calls.back().index, TestPlug::kInt);
  EXPECT_FLOAT_EQ(host.calls.back().opt, 0.75f);
}

TEST_F(PlugBase, NotifyAllParamsReportsEveryIndexThenResets) {
  plug.changed.clear();
  plug.NotifyAllParams();
  EXPECT_EQ(plug.changed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(plug.resets, 1);
}

TEST_F(PlugBase, FactorySlotsAndUserPresetNames) {
  EXPECT_EQ(SlotNames(), (std::vector<std::string>{"First", "Second", "- 2 -"}));
  EXPECT_STREQ(plug.PresetName(3), "");
  EXPECT_FALSE(plug.LoadPresetByName("Default"));
  EXPECT_FALSE(plug.LoadPresetByName(""));
  ASSERT_TRUE(plug.LoadPresetByName("Second"));
  EXPECT_EQ(plug.CurrentPresetIndex(), 1);
  EXPECT_EQ(plug.ParamAt(TestPlug::kDouble)->Value(), 7.5);
  EXPECT_EQ(plug.ParamAt(TestPlug::kBool)->Value(), 1.0);
  EXPECT_EQ(plug.ParamAt(TestPlug::kInt)->Value(), 0.0)
      << "unset pairs keep the value at definition";

  // An empty slot takes the live sound under the next user preset name.
  plug.StoreCurrentPreset("user preset 1");
  ASSERT_TRUE(plug.LoadPreset(0));
  plug.StoreCurrentPreset("my user preset 2");
  plug.LoadPreset(1);
  plug.StoreCurrentPreset("user preset 1");
  ASSERT_TRUE(plug.LoadPreset(2));
  // The number is also found inside a longer name: with "user preset 1" and "my user preset 2" in
  // use, the empty slot gets 3.
  EXPECT_EQ(plug.PresetName(2), std::string("user preset 3"));
  EXPECT_EQ(plug.CurrentPresetIndex(), 2);
  EXPECT_FALSE(plug.LoadPreset(3));
  EXPECT_FALSE(plug.LoadPreset(-1));
  EXPECT_EQ(plug.CurrentPresetIndex(), 2);
}

TEST_F(PlugBase, StoreCurrentPresetWithEmptyNameKeepsTheName) {
  plug.ParamAt(TestPlug::kDouble)->SetValueLimited(9.0);
  plug.StoreCurrentPreset("");
  EXPECT_EQ(plug.PresetName(0), std::string("First"));
  // Loading slot 1 replaces the live values, so the 9.0 seen after returning must come from slot
  // 0.
  plug.LoadPreset(1);
  plug.LoadPreset(0);
  EXPECT_EQ(plug.ParamAt(TestPlug::kDouble)->Value(), 9.0);
}

TEST_F(PlugBase, AddPresetFromPairsWithNoPairsStoresTheCurrentValues) {
  TestHost otherHost;
  TestPlug other(otherHost.Callback());
  other.ParamAt(TestPlug::kDouble)->SetValueLimited(1.25);
  // The preset goes to slot 2, the first one still empty, and copies the live values at this
  // moment, so the 3.0 set afterwards doesn't reach it.
  other.AddPresetFromPairs("Now", 0, nullptr);
  other.ParamAt(TestPlug::kDouble)->SetValueLimited(3.0);
  ASSERT_TRUE(other.LoadPreset(2));
  EXPECT_EQ(other.PresetName(2), std::string("Now"));
  EXPECT_EQ(other.ParamAt(TestPlug::kDouble)->Value(), 1.25);
}

TEST_F(PlugBase, UnserializeParamsLimitsValuesAndReports) {
  plug.changed.clear();
  // 25 is above the first two ranges and becomes 10 and 12; the fifth value, 5, is below its
  // minimum and becomes 10. The result is the position after six doubles, 6 * 8 = 48.
  const int pos = plug.UnserializeParams(ParamsBlob({25, 25, 3, 1, 5, 0.5}), 0);
  EXPECT_EQ(pos, 48);
  EXPECT_EQ(Values(), (std::vector<double>{10, 12, 3, 1, 10, 0.5}));
  EXPECT_EQ(plug.changed.size(), 6u);
  EXPECT_EQ(plug.resets, 1);
}

TEST_F(PlugBase, MalformedValueListsChangeNothing) {
  const std::vector<double> before = Values();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The NaN comes last, after five good values, so the whole list has to be checked before the
  // first parameter is written.
  const std::vector<std::vector<double>> bad = {{1, 2, 3}, {1, 2, 3, 1, 5, nan}, {}};
  for (const auto& values : bad) {
    plug.changed.clear();
    EXPECT_EQ(plug.UnserializeParams(ParamsBlob(values), 0), -1) << values.size();
    EXPECT_EQ(Values(), before);
    EXPECT_TRUE(plug.changed.empty());
  }
}

TEST_F(PlugBase, BankRoundTripRestoresSlotsAndLiveValues) {
  plug.LoadPreset(1);
  plug.ParamAt(TestPlug::kCurve3)->SetValueLimited(440);
  plug.StoreCurrentPreset("Edited");
  IStateBlob bank;
  ASSERT_TRUE(plug.SerializeBank(bank));
  // 3 entries: name length + name + flag (+ 48 bytes of values when initialised).
  EXPECT_EQ(bank.Size(), (4 + 5 + 1 + 48) + (4 + 6 + 1 + 48) + (4 + 5 + 1));

  TestHost otherHost;
  TestPlug other(otherHost.Callback());
  // Selecting slot 1 first matters: the live values come from the slot that is current during the
  // load, and "Edited" is the one holding 440.
  other.LoadPreset(1);
  EXPECT_EQ(other.UnserializeBank(bank, 0), bank.Size());
  EXPECT_EQ(other.PresetName(1), std::string("Edited"));
  EXPECT_EQ(other.PresetName(2), std::string("- 2 -"));
  EXPECT_EQ(other.ParamAt(TestPlug::kCurve3)->Value(), 440.0);
}

// A bank keeps each slot's values as the parameters limit them and tells the plug-in the values
// once: the current program's, or, where the bank leaves its slot empty, the last program's,
// which then fill it.
TEST_F(PlugBase, BankTellsThePluginItsValuesOnce) {
  const std::vector<double> a{99.0, -40.0, 3.0, 1.0, 5.0, 0.5};
  const std::vector<double> b{1.5, 40.0, 2.0, 0.0, 20000.0, -1.0};
  const std::vector<double> limitedA{10.0, -12.0, 3.0, 1.0, 10.0, 0.5};
  const std::vector<double> limitedB{1.5, 12.0, 2.0, 0.0, 18000.0, 0.0};
  IStateBlob bank;
  for (const auto& [name, values] : {std::pair{"A", &a}, std::pair{"B", &b}}) {
    bank.PutStr(name);
    bank.PutByte(1);
    for (double v : *values) bank.PutDouble(v);
  }
  bank.PutStr("C");
  bank.PutByte(0);

  struct Case {
    int current;
    const char* currentName;
  };
  // In the third case LoadPreset has already named slot 2 "user preset 1". The bank empties that
  // slot, B's values stay live, and the slot is filled again under the same name, since no
  // restored name uses a number.
  for (const Case& c : {Case{0, "A"}, Case{1, "B"}, Case{2, "user preset 1"}}) {
    SCOPED_TRACE(c.current);
    TestHost otherHost;
    TestPlug other(otherHost.Callback());
    ASSERT_TRUE(other.LoadPreset(c.current));
    other.changed.clear();
    other.resets = 0;
    ASSERT_EQ(other.UnserializeBank(bank, 0), bank.Size());
    EXPECT_EQ(other.changed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(other.resets, 1);
    EXPECT_EQ(other.PresetName(c.current), std::string(c.currentName));
    const std::vector<double>& live = c.current == 0 ? limitedA : limitedB;
    for (int i = 0; i < other.NParams(); ++i) EXPECT_EQ(other.ParamAt(i)->Value(), live[i]) << i;
    for (int p = 0; p < 2; ++p) {
      ASSERT_TRUE(other.LoadPreset(p));
      for (int i = 0; i < other.NParams(); ++i)
        EXPECT_EQ(other.ParamAt(i)->Value(), (p == 0 ? limitedA : limitedB)[i]) << p << " " << i;
    }
  }
}

TEST_F(PlugBase, MalformedBanksChangeNothing) {
  IStateBlob good;
  plug.SerializeBank(good);
  const std::vector<std::string> names = SlotNames();
  auto withNameLength = [&](int32_t length) {
    IStateBlob blob;
    blob.PutInt(length);
    blob.PutBytes(good.Data() + 4, good.Size() - 4);
    return blob;
  };
  IStateBlob cut;
  // The last entry takes only 10 bytes, so dropping 20 also removes 10 bytes of the second slot's
  // values, while the first entry is still whole.
  cut.PutBytes(good.Data(), good.Size() - 20);
  // A length equal to the bank size is the closest miss: the name would start at byte 4 and run 4
  // bytes past the end.
  const IStateBlob cases[] = {withNameLength(-3), withNameLength(1 << 20),
                              withNameLength(good.Size())};
  for (const IStateBlob& blob : cases) EXPECT_EQ(plug.UnserializeBank(blob, 0), -1);
  EXPECT_EQ(plug.UnserializeBank(cut, 0), -1);
  EXPECT_EQ(SlotNames(), names);
}

TEST_F(PlugBase, LongBankNamesAreCutToTheSlotField) {
  IStateBlob bank;
  for (int i = 0; i < TestPlug::kNumPresets; ++i) {
    bank.PutStr(std::string(400, 'a' + i));
    bank.PutByte(0);
  }
  ASSERT_EQ(plug.UnserializeBank(bank, 0), bank.Size());
  EXPECT_EQ(plug.PresetName(1), std::string(IPresetSlot::kMaxNameLen, 'b'));
}

TEST_F(PlugBase, BlockSizeChangesClearScratch) {
  // Outputs start at -1, so a sample that was never written can't pass for silence or for input.
  std::vector<float> in(8, 1.0f), out0(8, -1.0f), out1(8, -1.0f);
  float* ins[] = {in.data(), in.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.SetBlockFrames(8);
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, 8);
  EXPECT_EQ(out0, in);
  plug.ConnectInputs(1, 1, false);
  plug.SetBlockFrames(8);  // same size: contents kept
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, 8);
  EXPECT_EQ(out1, in) << "a disconnected input reads the samples converted before";
  // Input 1 is still disconnected, so nothing refills its scratch after the clear, and output 1
  // turns to zeros.
  plug.SetBlockFrames(16);
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, 8);
  EXPECT_EQ(out1, std::vector<float>(8, 0.0f)) << "a new block size zero-fills scratch";
}

TEST_F(PlugBase, BlocksLongerThanTheBlockSizeRenderInSlices) {
  plug.SetBlockFrames(4);
  std::vector<float> in(10), out0(10), out1(10);
  // A ramp gives each frame its own value, so a slice read or written at the wrong offset shows
  // up.
  for (int i = 0; i < 10; ++i) in[i] = float(i);
  float* ins[] = {in.data(), in.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, 10);
  EXPECT_EQ(plug.renderedFrames, (std::vector<int>{4, 4, 2}));
  EXPECT_EQ(plug.sliceStarts, (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(out0, in);
  EXPECT_EQ(out1, in);

  plug.renderedFrames.clear();
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, 0);
  plug.Effect()->processReplacing(plug.Effect(), ins, outs, -5);
  EXPECT_TRUE(plug.renderedFrames.empty());
}

TEST_F(PlugBase, BadBlockSizesKeepTheOldOne) {
  // The upper limit is exclusive: kMaxSize itself is refused.
  for (int frames : {0, -1, HeapBuffer::kMaxSize}) {
    plug.SetBlockFrames(frames);
    EXPECT_EQ(plug.BlockFrames(), 1024) << frames;
  }
}

TEST_F(PlugBase, HostRateAndBlockSizeOutsideReasonAreIgnored) {
  AEffect* effect = plug.Effect();
  struct Case {
    float rate;
    double expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The cases run in order on one plug-in, and a refused rate leaves the one before it: 999 keeps
  // 48000, 1000 is taken, 2e6 keeps 1e6. Both ends of 1000..1e6 are accepted.
  for (const Case& c :
       {Case{48000.0f, 48000.0}, Case{0.0f, 48000.0}, Case{-44100.0f, 48000.0}, Case{nan, 48000.0},
        Case{inf, 48000.0}, Case{1e-30f, 48000.0}, Case{999.0f, 48000.0}, Case{1000.0f, 1000.0},
        Case{1e6f, 1e6}, Case{2e6f, 1e6}, Case{768000.0f, 768000.0}}) {
    const int resets = plug.resets;
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, c.rate);
    EXPECT_EQ(plug.SampleRate(), c.expected) << c.rate;
    // The reset comes even when the rate is refused.
    EXPECT_EQ(plug.resets, resets + 1);
  }
  for (intptr_t frames : {intptr_t(0), intptr_t(-64), intptr_t(1) << 40}) {
    effect->dispatcher(effect, effSetBlockSize, 0, frames, nullptr, 0.0f);
    EXPECT_EQ(plug.BlockFrames(), 1024) << frames;
  }
  effect->dispatcher(effect, effSetBlockSize, 0, 32, nullptr, 0.0f);
  EXPECT_EQ(plug.BlockFrames(), 32);
}

TEST_F(PlugBase, MainsOffResetsAndMainsOnDoesNot) {
  AEffect* effect = plug.Effect();
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
  EXPECT_EQ(plug.resets, 0);
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(plug.resets, 1);
}

}  // namespace zelk
