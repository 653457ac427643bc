#pragma once

#include "tests/support/RecordingPlugBase.h"

namespace zelk {

// A recording plug-in base with three parameters: a double 0..10, an enum with value texts, a
// bool.
class GraphicsTestPlug : public RecordingPlugBase {
public:
  enum Param { kLevel, kShape, kSwitch, kNumParams };

  GraphicsTestPlug();
};

}  // namespace zelk
