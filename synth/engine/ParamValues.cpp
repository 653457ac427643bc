/*
 * Starts each parameter listed in the table at its default.
 */
#include "synth/engine/ParamValues.h"

ParamValues::ParamValues() {
  for (const ParamRow& row : ParamTable()) mValues[row.index] = row.defaultValue;
}
