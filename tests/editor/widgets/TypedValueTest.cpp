/*
 * Checks the two steps from typed text to a parameter's 0..1 value: reading a leading number, and
 * mapping the text through the parameter.
 */
#include <gtest/gtest.h>

#include "graphics/ITypedValue.h"
#include "tests/editor/widgets/GraphicsTestPlug.h"

using zelk::graphics::LeadingNumber;
using zelk::graphics::TypedTextToNormalized;
using zelk::plug::IParamDef;

namespace zelk {

namespace {

TEST(TypedValue, LeadingNumberReadsOnlyADecimalPrefix) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops where the number can no longer go on: "1e" has no exponent digits and gives 1,
  // "0x10" ends after its 0, and "1,5" gives 1 because only a point starts the decimals.
  const Case cases[] = {
      {"7.5", 7.5}, {"  -3", -3.0}, {"+2e1dB", 20.0}, {"12abc", 12.0}, {".5", 0.5}, {"5.", 5.0},
      {"1e", 1.0},  {"abc", 0.0},   {"", 0.0},        {"-", 0.0},      {".", 0.0},  {"nan", 0.0},
      {"inf", 0.0}, {"0x10", 0.0},  {"1e-999", 0.0},  {"1,5", 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(LeadingNumber(nullptr), 0.0);
  // Overflow must stay huge and not fall to 0: the same text typed for the level has to end at
  // 1.0.
  EXPECT_GT(LeadingNumber("9e999"), 1e308);
}

TEST(TypedValue, TextsAreNormalisedThroughTheParameter) {
  GraphicsTestPlug plug;
  const IParamDef& level = *plug.ParamAt(GraphicsTestPlug::kLevel);  // 0..10
  const IParamDef& shape = *plug.ParamAt(GraphicsTestPlug::kShape);  // saw square triangle noise
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(level, "5"), 0.5);
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(level, "loud"), 0.0);
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(level, "25"), 1.0);
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(level, "9e999"), 1.0);
  // Four choices spread over 0..1 lie a third apart, so index 2 gives 2 / (4 - 1).
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(shape, "triangle"), 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(shape, "Triangle"), 0.0);  // case counts
  EXPECT_DOUBLE_EQ(TypedTextToNormalized(shape, "2"), 0.0);         // texts, not numbers
}

}  // namespace

}  // namespace zelk
