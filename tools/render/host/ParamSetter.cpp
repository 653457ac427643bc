/*
 * Finds the normalised value behind a displayed one by trying values on the live plug-in and
 * reading back its display. Apply splits an assignment and resolves the name through Find; Set
 * then samples the whole range into a grid, and Choose picks a strategy: matching text, counting
 * texts, or bisecting numbers. Successful choices end in Middle, which centres the result within
 * the values that look alike. Searching moves the parameter itself, so Set must write the final or
 * the original value afterwards.
 */
#include "tools/render/host/ParamSetter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "tools/render/host/HostError.h"
#include "tools/render/host/NameLookup.h"

namespace zelk::render {

namespace {

// A display counts as a number when it is one, optionally followed by a unit without digits
// ("440", "-6.0 dB"); "1 1/2" or "3/4" are texts.
bool ParseNumber(const std::string& text, double& number, double& resolution) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) return false;
  char* stop = nullptr;
  number = std::strtod(trimmed.c_str(), &stop);
  // strtod also accepts "inf" and "nan", which would upset the comparisons in the searches; they
  // count as text instead.
  if (stop == trimmed.c_str() || !std::isfinite(number)) return false;
  for (const char* p = stop; *p != '\0'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) return false;
  }
  const std::string digits(trimmed.c_str(), static_cast<const char*>(stop));
  const auto point = digits.find('.');
  const auto decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
  // Half a unit of the last digit: "-6.0" has one decimal and gives 0.05, "440" has none and gives
  // 0.5.
  resolution = 0.5 * std::pow(10.0, -static_cast<double>(decimals));
  return true;
}

}  // namespace

ParamSetter::ParamSetter(VstPlugin& plugin) : mPlugin(plugin) {
  for (int32_t i = 0; i < plugin.NumParams(); ++i) mNames.push_back(plugin.ParamName(i));
}

int32_t ParamSetter::Find(const std::string& key) const {
  int32_t index = -1;
  if (ParseIndex(key, index)) {
    // A key that parses as an index is not tried as a name afterwards, so a number that is too
    // high fails here.
    if (index >= mPlugin.NumParams()) {
      throw HostError("parameter index " + key + " is out of range (the plug-in has " +
                      std::to_string(mPlugin.NumParams()) + " parameters)");
    }
    return index;
  }
  index = FindByName(mNames, key);
  if (index < 0) throw HostError("unknown parameter '" + key + "'");
  return index;
}

std::string ParamSetter::Describe(int32_t index) const {
  return "parameter " + std::to_string(index) + " '" + mNames[static_cast<std::size_t>(index)] +
         "'";
}

ParamSetter::Sample ParamSetter::Probe(int32_t index, float x) {
  // The parameter stays at x after the call; restoring or finally setting it is left to Set.
  mPlugin.SetParam(index, x);
  Sample sample{x, Trimmed(mPlugin.ParamDisplay(index)), 0, false, 0};
  sample.numeric = ParseNumber(sample.text, sample.number, sample.resolution);
  return sample;
}

void ParamSetter::Apply(const std::string& assignment) {
  const auto equals = assignment.rfind('=');
  if (equals == std::string::npos || equals == 0) {
    throw HostError("--param '" + assignment + "' is not of the form NAME=VALUE");
  }
  Set(Find(assignment.substr(0, equals)), assignment.substr(equals + 1));
}

void ParamSetter::Set(int32_t index, const std::string& value) {
  // Must be read before the first probe, which overwrites it.
  const float original = mPlugin.GetParam(index);
  try {
    std::vector<Sample> grid;
    for (int i = 0; i <= kGridSteps; ++i) {
      grid.push_back(Probe(index, static_cast<float>(i) / kGridSteps));
    }
    mPlugin.SetParam(index, Choose(index, grid, Trimmed(value)));
  } catch (...) {
    mPlugin.SetParam(index, original);
    throw;
  }
}

float ParamSetter::Choose(int32_t index, const std::vector<Sample>& grid,
                          const std::string& value) {
  // A displayed text: the first grid point that shows it.
  for (const Sample& sample : grid) {
    // Text is compared before any number is parsed, so a value typed just as displayed wins over
    // the numeric search.
    if (sample.text == value) return Middle(index, grid, sample.x);
  }
  double target = 0;
  double unused = 0;
  if (!ParseNumber(value, target, unused)) {
    throw HostError(Describe(index) + " has no value '" + value + "'");
  }
  for (const Sample& sample : grid) {
    // A single display that is not a number switches the whole parameter to counting texts.
    if (!sample.numeric) return ChooseText(index, grid, target, value);
  }
  return ChooseNumber(index, grid, target, value);
}

float ParamSetter::ChooseText(int32_t index, const std::vector<Sample>& grid, double target,
                              const std::string& value) {
  // Grid indices where the display changes: for off, off, low, high they are 0, 2 and 3, so the
  // target 1 selects "low".
  std::vector<std::size_t> runStarts;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i == 0 || grid[i].text != grid[i - 1].text) runStarts.push_back(i);
  }
  // Fractions and negative numbers are refused before the target is cast to an unsigned index.
  if (target != std::floor(target) || target < 0 ||
      target >= static_cast<double>(runStarts.size())) {
    throw HostError("value " + value + " is outside the range of " + Describe(index) + " (0 to " +
                    std::to_string(runStarts.size() - 1) + ", or one of its texts)");
  }
  return Middle(index, grid, grid[runStarts[static_cast<std::size_t>(target)]].x);
}

float ParamSetter::ChooseNumber(int32_t index, const std::vector<Sample>& grid, double target,
                                const std::string& value) {
  // Multiplying differences by this sign lets the same comparisons serve rising and falling
  // displays.
  const double direction = grid.back().number >= grid.front().number ? 1 : -1;
  // The finest display step decides how close to the ends a value may lie.
  double tolerance = grid.front().resolution;
  for (std::size_t i = 1; i < grid.size(); ++i) {
    tolerance = std::min(tolerance, grid[i].resolution);
    // Equal neighbours pass, since a coarse display repeats itself; only a step against the
    // direction is refused.
    if ((grid[i].number - grid[i - 1].number) * direction < 0) {
      throw HostError(Describe(index) +
                      " cannot be set by number: its display does not rise "
                      "or fall steadily");
    }
  }
  const Sample& low = direction > 0 ? grid.front() : grid.back();
  const Sample& high = direction > 0 ? grid.back() : grid.front();
  // With displays from "0.0" to "10.0" the tolerance is 0.05, so 10.04 is still accepted and 10.06
  // is not.
  if (target < low.number - tolerance || target > high.number + tolerance) {
    throw HostError("value " + value + " is outside the range of " + Describe(index) + " (" +
                    low.text + " to " + high.text + ")");
  }
  // The grid neighbours around the target, then bisection between them down to float steps.
  std::size_t upper = 1;
  while (upper + 1 < grid.size() && (grid[upper].number - target) * direction < 0) ++upper;
  // The pair encloses the target: upper is the first grid point, counted from the second, that
  // reaches it, or the last one when none does.
  float below = grid[upper - 1].x;
  float above = grid[upper].x;
  while (true) {
    const float middle = below + (above - below) / 2;
    // Once no float lies between the two, the midpoint rounds onto one of them and the search
    // ends.
    if (middle <= below || middle >= above) break;
    if ((Probe(index, middle).number - target) * direction < 0) {
      below = middle;
    } else {
      above = middle;
    }
  }
  // The display may jump between the two neighbours: with 4 below and 8 above, a target of 5
  // misses by 1 and 3, so below is taken. A tie goes to above.
  const double belowError = std::fabs(Probe(index, below).number - target);
  const double aboveError = std::fabs(Probe(index, above).number - target);
  return Middle(index, grid, belowError < aboveError ? below : above);
}

float ParamSetter::Middle(int32_t index, const std::vector<Sample>& grid, float x) {
  const std::string text = Probe(index, x).text;
  // Bisection between a point inside the run and the nearest grid point outside it.
  const auto edge = [&](bool upward) {
    float inside = x;
    float outside = upward ? 1.0f : 0.0f;
    bool bounded = false;
    for (std::size_t i = 0; i < grid.size(); ++i) {
      // The grid is walked from the front for the upper edge and from the back for the lower one,
      // so the first hit is the nearest point with another text.
      const Sample& sample = grid[upward ? i : grid.size() - 1 - i];
      if ((upward ? sample.x > x : sample.x < x) && sample.text != text) {
        outside = sample.x;
        bounded = true;
        break;
      }
    }
    // No other text on this side means that the run reaches the end of the range, 0 or 1.
    if (!bounded) return outside;
    while (true) {
      const float middle = inside + (outside - inside) / 2;
      // inside always shows the text and outside does not; when they are adjacent floats, inside
      // is the edge.
      if (middle == inside || middle == outside) return inside;
      (Probe(index, middle).text == text ? inside : outside) = middle;
    }
  };
  const float low = edge(false);
  const float high = edge(true);
  // For a switch whose second text starts at 0.5, the edges are 0.5 and 1, and the result is 0.75.
  return low + (high - low) / 2;
}

}  // namespace zelk::render
