#pragma once

#include <atomic>

#include "graphics/IWidget.h"

namespace zelk::editor {

class SynthEditor;

// The light sweep of the first editor a process shows: one step per paint tick, the lights
// rising over 24 steps, holding, falling over 11 and staying dark for 12. It draws nothing of
// its own and never takes the mouse.
class StartupSweep : public graphics::IWidget {
public:
  static constexpr int kSteps = 48;
  static constexpr int kWidth = 467;
  static constexpr int kHeight = 268;

  StartupSweep(SynthEditor* editor, plug::IPlugBase* plug, int x, int y);

  bool Paint(graphics::IGraphicsCore* core) override;
  // Painted on every tick until the sweep has ended.
  bool NeedsPaint() override;

  // The brightness of step k (0-based).
  static double Brightness(int step);
  // Set when a sweep has finished, for the rest of the process.
  static bool SweepDone() { return sDone; }

  SynthEditor* editor;
  int stepsLeft = kSteps;
  double brightness[kSteps];

private:
  static std::atomic<bool> sDone;
};

}  // namespace zelk::editor
