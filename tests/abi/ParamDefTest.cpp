/*
 * Checks how a parameter moves between plain values, the host's 0..1 range and display text. A
 * test that needs ready-made parameters builds its own Params, so a value set in one test can't
 * reach another. Text and stored value treat fractions differently: formatting cuts an enum
 * position down, while setting rounds it.
 */
#include "plug/IParamDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using zelk::plug::IParamDef;

namespace zelk {

namespace {

std::string Display(const IParamDef& p, double x, bool normalized) {
  // The text is read as a C string, so FormatForHost has to end it within kMaxDisplayLen
  // characters, terminator included.
  char text[IParamDef::kMaxDisplayLen];
  p.FormatForHost(x, normalized, text);
  return text;
}

struct Params {
  IParamDef dbl, integer, enumeration, boolean, curve2, curve3;
  Params() {
    dbl.DefineDouble("Double", 2.5, 0, 10, 0.01, "st");
    integer.DefineInt("Int", -12, -12, 12, "st");
    // Eight values cover 0..7, and each gets its own text, e0 to e7, so a wrong index shows in the
    // display.
    enumeration.DefineEnum("Enum", 0, 8);
    for (int i = 0; i < 8; ++i) enumeration.AddValueText(i, ("e" + std::to_string(i)).c_str());
    boolean.DefineBool("Bool", false);
    curve2.DefineDouble("Curve", 0, 0, 1, 0.01, "");
    curve2.SetCurve(2);
    curve3.DefineDouble("Cutoff", 10, 10, 18000, 1, "Hz");
    curve3.SetCurve(3);
  }
};

}  // namespace

TEST(ParamDef, DisplayDecimalsFromStep) {
  struct Case {
    double step;
    int decimals;
  };
  for (const Case& c : {Case{0.01, 2}, Case{1, 0}, Case{0.001, 3}, Case{0.5, 1}, Case{1e-9, 6}}) {
    IParamDef p;
    p.DefineDouble("p", 0, 0, 10, c.step, "");
    EXPECT_EQ(p.Decimals(), c.decimals) << c.step;
  }
}

TEST(ParamDef, DisplayTexts) {
  Params p;
  struct Case {
    const IParamDef* param;
    double x;
    bool normalized;
    const char* text;
  };
  const Case cases[] = {
      {&p.dbl, 2.5, false, "2.50"},      {&p.dbl, 0, false, "0"},
      {&p.dbl, 10, false, "10.00"},      {&p.integer, -12, false, "-12"},
      {&p.boolean, 0, false, "off"},     {&p.boolean, 1, false, "on"},
      {&p.enumeration, 0.5, true, "e3"},  // 3.5 truncates to 3 for display
      {&p.curve3, 1.0, true, "18000"},   {&p.enumeration, 9, false, "9"},
      {&p.dbl, 2.0, true, "10.00"},       // normalised values are limited to 0..1
      {&p.dbl, std::nan(""), true, "0"},  // and NaN reads as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Display(*c.param, c.x, c.normalized), c.text) << c.param->Name() << " " << c.x;
  }
}

TEST(ParamDef, SetFromNormalizedQuantisesAllButDoubles) {
  Params p;
  struct Case {
    IParamDef* param;
    double x;
    double value;
  };
  // The integer spans 24 steps from -12, so 0.52 lands on 0.48 and becomes 0, while 0.55 lands on
  // 1.2 and becomes 1. The enum's 0.5 lands on 3.5 and goes up to 4.
  const Case cases[] = {
      {&p.integer, 0.5, 0},  {&p.integer, 0.52, 0},    {&p.integer, 0.48, 0},
      {&p.integer, 0.55, 1}, {&p.enumeration, 0.5, 4}, {&p.boolean, 0.49, 0},
      {&p.boolean, 0.5, 1},  {&p.curve2, 0.5, 0.25},   {&p.curve3, 1.0, 18000},
      {&p.dbl, 0.333, 3.33}, {&p.dbl, 1.5, 10},        {&p.dbl, -3, 0},
  };
  for (const Case& c : cases) {
    c.param->SetFromNormalized(c.x);
    EXPECT_DOUBLE_EQ(c.param->Value(), c.value) << c.param->Name() << " " << c.x;
  }
  // Normalized undoes the curve: 0.5 is stored as 0.5 squared, 0.25, and its square root is
  // reported.
  p.curve2.SetFromNormalized(0.5);
  EXPECT_DOUBLE_EQ(p.curve2.Normalized(), 0.5);
}

TEST(ParamDef, NotANumberLeavesTheValue) {
  Params p;
  p.dbl.SetFromNormalized(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(p.dbl.Value(), 2.5);
  EXPECT_FALSE(p.dbl.SetValueLimited(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(p.dbl.Value(), 2.5);
  // Unlike NaN, infinity has a place in the order, so it is limited to the maximum.
  p.dbl.SetFromNormalized(std::numeric_limits<double>::infinity());
  EXPECT_EQ(p.dbl.Value(), 10.0);
}

TEST(ParamDef, RangeAndDefinitionRules) {
  Params p;
  EXPECT_EQ(p.dbl.ToNormalized(-5), 0.0);
  EXPECT_EQ(p.dbl.ToNormalized(50), 1.0);
  IParamDef single;
  single.DefineEnum("One", 0, 1);
  // A single value would leave a range of zero width, so the maximum is expected at 1, not 0.
  EXPECT_EQ(single.Max(), 1.0);
  IParamDef kept;
  kept.DefineBool("b", true);
  kept.DefineDouble("b", 0.5, 0, 1, 0.1, "");
  EXPECT_EQ(kept.GetKind(), IParamDef::kBool) << "the first definition sets the kind";
  // A value without a text gives an empty string, not a null pointer.
  EXPECT_STREQ(p.dbl.ValueText(3), "");
  double v = -1;
  EXPECT_TRUE(p.enumeration.ParseValueText("e5", &v));
  EXPECT_EQ(v, 5);
  // Matching is case-sensitive.
  EXPECT_FALSE(p.enumeration.ParseValueText("E5", &v));
}

TEST(ParamDef, NamesKeepTheirFirst32Characters) {
  const std::string name32(32, 'x');
  IParamDef exact, longer;
  exact.DefineDouble(name32.c_str(), 0, 0, 1, 0.1, "");
  longer.DefineDouble((name32 + "abc").c_str(), 0, 0, 1, 0.1, "");
  EXPECT_EQ(std::string(exact.Name()), name32);
  EXPECT_EQ(std::string(longer.Name()), name32);
}

}  // namespace zelk
