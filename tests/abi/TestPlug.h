#pragma once

#include <vector>

#include "plug/IPlugVST.h"

namespace zelk {

// A small plug-in on the framework: one parameter of each kind, 1-in/1-out and 2-in/2-out
// configurations, three preset slots. It records what the framework tells it.
class TestPlug : public plug::IPlugVST {
public:
  enum Param { kDouble, kInt, kEnum, kBool, kCurve3, kCurve2, kNumParams };
  static constexpr int kNumPresets = 3;

  explicit TestPlug(audioMasterCallback host);

  void ParamChanged(int paramIndex) override;
  void ResetProcessing() override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  bool GetNoteName(int note, char* text) override;

  std::vector<int> changed;         // ParamChanged indices, in order
  int resets = 0;                   // ResetProcessing calls
  std::vector<int> renderedFrames;  // frames of each RenderBlock call
  std::vector<int> sliceStarts;     // SliceStart at each RenderBlock call
  bool queryHostTime = true;        // RenderBlock asks the host for position and tempo
  long long lastSamplePosition = -1;
  double lastTempo = -1.0;
};

}  // namespace zelk
