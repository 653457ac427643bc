/*
 * Gives the widget tests one parameter of each kind to bind to: continuous, choice and switch.
 */
#include "tests/editor/widgets/GraphicsTestPlug.h"

namespace zelk {

GraphicsTestPlug::GraphicsTestPlug()
    : RecordingPlugBase(kNumParams, "0-2", 1, "Graphics Test", "Graphics Test", "Test", 0x10000,
                        0x47547374 /* 'GTst' */, 0x47547374, 0, true, false, true) {
  ParamAt(kLevel)->DefineDouble("Level", 2.5, 0.0, 10.0, 0.01, "dB");
  ParamAt(kShape)->DefineEnum("Shape", 0, 4);
  ParamAt(kShape)->AddValueText(0, "saw");
  // The texts cover 0 to 3, one for each of the four values declared above.
  ParamAt(kShape)->AddValueText(1, "square");
  ParamAt(kShape)->AddValueText(2, "triangle");
  ParamAt(kShape)->AddValueText(3, "noise");
  ParamAt(kSwitch)->DefineBool("Switch", false);
}

}  // namespace zelk
