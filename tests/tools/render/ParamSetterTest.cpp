/*
 * Applies NAME=VALUE texts through ParamSetter to the probe plug-in, which ProbeHost loads into
 * this process, and judges the result by the display text the plug-in itself returns. One test
 * covers assignments that are taken, the other those that raise HostError. Both walk a table, and
 * a row gets a ProbeHost of its own, so a value set by one row cannot carry over into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/render/ProbeHost.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/ParamSetter.h"

using zelk::render::HostError;
using zelk::render::ParamSetter;

namespace zelk {

namespace {

// The probe's parameters: 0 "level" shows 0.00 to 10.00, 1 "shape" shows flat, half or full,
// 2 "cutoff" shows whole numbers from 10 to 18000 on a cubic curve.
TEST(ParamSetter, PlainValuesReachTheirDisplay) {
  // The probe keeps its values from 0 to 1, so a row passes only if the conversion runs both ways:
  // cutoff=440 needs the cube root of 430 / 17990, about 0.288, which the probe shows as 440
  // again.
  const struct {
    const char* assignment;
    int index;
    const char* display;
  } cases[] = {
      {"level=2.5", 0, "2.50"},     {"level=0", 0, "0.00"},   {"level=10", 0, "10.00"},
      {"0=7.31", 0, "7.31"},        {" LEVEL =1", 0, "1.00"}, {"shape=half", 1, "half"},
      {"shape=2", 1, "full"},       {"shape=0", 1, "flat"},   {"cutoff=440", 2, "440"},
      {"cutoff=17999", 2, "17999"}, {"cutoff=10", 2, "10"},   {"cutoff=1000 Hz", 2, "1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    ProbeHost probe;
    ParamSetter(probe.plugin).Apply(c.assignment);
    EXPECT_EQ(probe.plugin.ParamDisplay(c.index), c.display);
  }
}

TEST(ParamSetter, BadAssignmentsLeaveTheParameter) {
  const struct {
    const char* assignment;
    const char* message;
  } cases[] = {
      {"level=10.5", "value 10.5 is outside the range of parameter 0 'level' (0.00 to 10.00)"},
      {"level=-1", "outside the range"},
      {"cutoff=5", "outside the range of parameter 2 'cutoff' (10 to 18000)"},
      {"shape=3", "value 3 is outside the range of parameter 1 'shape' (0 to 2"},
      {"shape=1.5", "outside the range"},
      {"shape=round", "parameter 1 'shape' has no value 'round'"},
      {"level=loud", "has no value 'loud'"},
      {"volume=1", "unknown parameter 'volume'"},
      {"3=1", "parameter index 3 is out of range"},
      {"level", "is not of the form NAME=VALUE"},
      {"=1", "is not of the form NAME=VALUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    ProbeHost probe;
    // A new probe reads "5.00", "flat" and "18000"; joined, one comparison covers a change to any
    // of the three.
    const std::string before =
        probe.plugin.ParamDisplay(0) + probe.plugin.ParamDisplay(1) + probe.plugin.ParamDisplay(2);
    try {
      ParamSetter(probe.plugin).Apply(c.assignment);
      // Not fatal, so the comparison after the catch still runs.
      ADD_FAILURE() << "no error";
    } catch (const HostError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(
        probe.plugin.ParamDisplay(0) + probe.plugin.ParamDisplay(1) + probe.plugin.ParamDisplay(2),
        before);
  }
}

}  // namespace

}  // namespace zelk
