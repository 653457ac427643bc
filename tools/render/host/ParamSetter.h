#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/host/VstPlugin.h"

namespace zelk::render {

// Sets parameters from plain values. A VST 2 host can only set normalised values, so the
// value is looked up in what the plug-in displays: a displayed text ("mono", "on", "0.50")
// selects the normalised value that shows it; otherwise a number is found by bisection over
// the displayed numbers, which must rise or fall steadily from 0 to 1; for a parameter that
// also displays texts, a number n selects the n-th distinct display (0 for the first).
// Failures throw HostError and leave the parameter as it was.
class ParamSetter {
public:
  explicit ParamSetter(VstPlugin& plugin);

  // key is an index or a name (see FindByName).
  int32_t Find(const std::string& key) const;
  void Set(int32_t index, const std::string& value);
  // "NAME=VALUE" or "INDEX=VALUE"; the last '=' separates them.
  void Apply(const std::string& assignment);

private:
  // Normalised points sampled on [0, 1] to learn the parameter's displays.
  static constexpr int kGridSteps = 200;

  struct Sample {
    float x;
    std::string text;
    double number;
    bool numeric;
    double resolution;  // half a unit of the display's last digit
  };

  Sample Probe(int32_t index, float x);
  // The normalised value for value, from the displays sampled on the grid.
  float Choose(int32_t index, const std::vector<Sample>& grid, const std::string& value);
  float ChooseText(int32_t index, const std::vector<Sample>& grid, double target,
                   const std::string& value);
  float ChooseNumber(int32_t index, const std::vector<Sample>& grid, double target,
                     const std::string& value);
  // The middle of the run of normalised values around x that show the same text as x, so
  // the plain value lies as near to what is displayed as the display can tell.
  float Middle(int32_t index, const std::vector<Sample>& grid, float x);
  std::string Describe(int32_t index) const;

  VstPlugin& mPlugin;
  std::vector<std::string> mNames;
};

}  // namespace zelk::render
