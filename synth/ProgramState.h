#pragma once

#include <cstdint>

#include "plug/IPlugBase.h"
#include "plug/IStateBlob.h"

namespace zelk::synth {

// The synthesizer's program state, the part of a program chunk after its header: a marker
// and every parameter's value. Every plug-in format saves and loads these same bytes.
class ProgramState {
public:
  // Marks the parameter list; 1000 and above are read.
  static constexpr int32_t kMarker = 1001;

  // Under the instance lock; false when the blob could not grow.
  static bool Save(plug::IPlugBase& plug, plug::IStateBlob& blob);
  // Under the instance lock. A marker below 1000 loads nothing (0); data that ends before the
  // marker, or before the extra word that marker 1000 carries, is malformed (-1). Otherwise
  // the position after the values, or -1 when they are cut off or not numbers.
  static int Load(plug::IPlugBase& plug, const plug::IStateBlob& blob, int pos);
};

}  // namespace zelk::synth
