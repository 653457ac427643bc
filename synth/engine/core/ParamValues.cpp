#include "synth/engine/core/ParamValues.h"

ParamValues::ParamValues() {
  for (const ParamRow& row : ParamTable()) mValues[row.index] = row.defaultValue;
}
