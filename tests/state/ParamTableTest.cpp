/*
 * Checks the parameter table on its own, without a synth. The first tests state rules that hold
 * for every row: the index equals the position, names stay distinct after cutting, defaults lie in
 * range, and value texts match the kind. The last test pins chosen rows to exact numbers. The
 * rules support one another, since looking up a row by its constant or a text by its value works
 * only while both stand in order.
 */
#include "synth/ParamTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace zelk {

namespace {

// Field sizes of the parameter model: names keep their first 32 characters, labels and value
// texts hold at most 31.
constexpr std::size_t kNameChars = 32;
constexpr std::size_t kTextChars = 31;

bool IsWhole(double v) { return v == std::floor(v); }

TEST(ParamTable, HoldsOneRowPerIndexInOrder) {
  const auto table = ParamTable();
  // Fatal, since the loop indexes the table up to kParamCount. The index check is what makes
  // ParamTable()[kParamX] a valid lookup elsewhere.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kParamCount));
  for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(table[i].index, i) << table[i].name;
}

TEST(ParamTable, NamesAreDistinctAndOnlyTwoAreCutForTheHost) {
  // The host and the editor see these two names cut to 32 characters; every other name fits.
  const struct {
    // A row whose name grows past 32 characters has to be added here, or the length check below
    // fails.
    ParamIndex index;
    const char* seen;
  } cut[] = {
      {kParamCutoffModSource, "cutoff modulation source (LFO/AD"},
      {kParamVelocityToFilter, "velocity to filter envelope scal"},
  };
  std::set<std::string> seenNames;
  for (const ParamRow& row : ParamTable()) {
    const std::string name = row.name;
    ASSERT_FALSE(name.empty()) << row.index;
    // Uniqueness is tested on the cut form: two long names that differ only after character 32
    // would look the same to the user.
    const std::string seen = name.substr(0, kNameChars);
    EXPECT_TRUE(seenNames.insert(seen).second) << "duplicate name " << seen;
    bool isCut = false;
    for (const auto& c : cut) {
      if (c.index == row.index) {
        isCut = true;
        EXPECT_GT(name.size(), kNameChars);
        EXPECT_EQ(seen, c.seen);
      }
    }
    if (!isCut) {
      EXPECT_LE(name.size(), kNameChars) << name;
    }
    EXPECT_LE(std::strlen(row.label), kTextChars) << name;
  }
  // The two names of exactly 32 characters are seen whole.
  EXPECT_EQ(std::strlen(ParamTable()[kParamVelocityToAmp].name), kNameChars);
  // Sits exactly on the limit: one more character and the name would be cut.
  EXPECT_EQ(std::strlen(ParamTable()[kParamEffectLevel].name), kNameChars);
}

TEST(ParamTable, RangesHoldTheirDefaultsAndFitTheirKind) {
  for (const ParamRow& row : ParamTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_GE(row.defaultValue, row.min);
    EXPECT_LE(row.defaultValue, row.max);
    // The range must span at least one step, or the parameter could never change.
    EXPECT_GE(row.max, row.min + row.step);
    EXPECT_GT(row.curve, 0.0);
    if (row.kind != ParamKind::kDouble) {
      EXPECT_EQ(row.step, 1.0);
      EXPECT_TRUE(IsWhole(row.defaultValue));
      EXPECT_TRUE(IsWhole(row.min));
      EXPECT_TRUE(IsWhole(row.max));
    }
    if (row.kind == ParamKind::kBool || row.kind == ParamKind::kEnum) {
      // Starting at 0 lets an enum's value serve as the position of its text.
      EXPECT_EQ(row.min, 0.0);
    }
    if (row.kind == ParamKind::kBool) {
      EXPECT_EQ(row.max, 1.0);
    }
  }
}

TEST(ParamTable, ValueTextsCoverEveryEnumValue) {
  for (const ParamRow& row : ParamTable()) {
    SCOPED_TRACE(row.name);
    switch (row.kind) {
      case ParamKind::kEnum:
        // With a minimum of 0 there are max + 1 values: the voice mode runs from 0 to 7 and needs
        // 8 texts. A mismatch is fatal, so the loop and the fixed positions below never read past
        // the end.
        ASSERT_EQ(row.valueTexts.size(), static_cast<std::size_t>(row.max) + 1);
        for (std::size_t v = 0; v < row.valueTexts.size(); ++v) {
          // A gap or a swapped pair would show the wrong text for a value, so each entry's value
          // must equal its position.
          EXPECT_EQ(row.valueTexts[v].value, static_cast<int>(v));
          EXPECT_GT(std::strlen(row.valueTexts[v].text), 0u);
          EXPECT_LE(std::strlen(row.valueTexts[v].text), kTextChars);
        }
        break;
      case ParamKind::kBool:
        ASSERT_EQ(row.valueTexts.size(), 2u);
        EXPECT_EQ(row.valueTexts[0].value, 0);
        EXPECT_STREQ(row.valueTexts[0].text, "off");
        EXPECT_EQ(row.valueTexts[1].value, 1);
        EXPECT_STREQ(row.valueTexts[1].text, "on");
        break;
      case ParamKind::kInt:
      case ParamKind::kDouble:
        // Numbers without named values must not carry texts.
        EXPECT_TRUE(row.valueTexts.empty());
        break;
    }
  }
}

// Facts a typo would most likely break: the long envelope defaults, shaped curves, labels.
TEST(ParamTable, KeepsTheDocumentedDefinitions) {
  const struct {
    ParamIndex index;
    ParamKind kind;
    double defaultValue, min, max, curve;
    const char* label;
  } cases[] = {
      {kParamOutputVolume, ParamKind::kDouble, 5, 0, 10, 1.5, ""},
      {kParamVoiceMode, ParamKind::kEnum, 1, 0, 7, 1, ""},
      {kParamFineTune2, ParamKind::kInt, 0, -50, 50, 1, "cents"},
      {kParamFilterAttack, ParamKind::kDouble, 0.06666666666667, 0, 1, 2.5, ""},
      {kParamFilterDecay, ParamKind::kDouble, 0.16666666666667, 0, 1, 2.5, ""},
      {kParamOutputRelease, ParamKind::kDouble, 0.08333333333333, 0, 1, 2.5, ""},
      {kParamCutoff, ParamKind::kDouble, 18000, 10, 18000, 3, "Hz"},
      {kParamHighPass, ParamKind::kDouble, 10, 10, 18000, 4, "Hz"},
      {kParamBendRange2, ParamKind::kInt, 12, 0, 12, 1, "st"},
      {kParamEffectLevel, ParamKind::kDouble, 0, -1, 1, 1, ""},
      {kParamDistortionFeedback, ParamKind::kBool, 1, 0, 1, 1, ""},
  };
  for (const auto& c : cases) {
    const ParamRow& row = ParamTable()[c.index];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.kind, c.kind);
    // Exact equality is intended: the table has to hold the same double that this literal gives.
    EXPECT_EQ(row.defaultValue, c.defaultValue);
    EXPECT_EQ(row.min, c.min);
    EXPECT_EQ(row.max, c.max);
    EXPECT_EQ(row.curve, c.curve);
    EXPECT_STREQ(row.label, c.label);
  }
  // The default is the decimal 0.06666666666667, about 3e-15 above 1/15. Writing it as a fraction
  // in the table would change the double, and this line would fail.
  EXPECT_NE(ParamTable()[kParamFilterAttack].defaultValue, 1.0 / 15.0);
  // Indexing the texts by enumerator relies on the value order checked in the test above.
  EXPECT_STREQ(ParamTable()[kParamVoiceMode].valueTexts[kVoiceNoise].text, "noise generator");
  EXPECT_STREQ(ParamTable()[kParamSyncBeats].valueTexts[kSyncQuarter].text, "1/4");
}

}  // namespace

}  // namespace zelk
