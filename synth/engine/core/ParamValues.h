#pragma once

#include <array>
#include <cmath>

#include "synth/ParamTable.h"

namespace zelk::engine {

// The engine's copy of every parameter's plain value: what the adapter last pushed, or where a
// controller moved it. The parameter application and the indicators read it.
class ParamValues {
public:
  // Every parameter at its table default.
  ParamValues();

  // index 0..kParamCount - 1.
  double operator[](int index) const { return mValues[index]; }
  int Int(int index) const { return static_cast<int>(std::lround(mValues[index])); }
  bool On(int index) const { return mValues[index] >= 0.5; }
  void Set(int index, double value) { mValues[index] = value; }

private:
  std::array<double, kParamCount> mValues;
};

}  // namespace zelk::engine
