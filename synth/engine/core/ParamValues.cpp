/*
 * Fills each parameter's slot with its table default, placed by the row's own index.
 */
#include "synth/engine/core/ParamValues.h"

namespace zelk::engine {

ParamValues::ParamValues() {
  for (const ParamRow& row : ParamTable()) mValues[row.index] = row.defaultValue;
}

}  // namespace zelk::engine
