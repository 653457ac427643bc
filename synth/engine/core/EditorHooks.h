#pragma once

#include "synth/engine/core/IndicatorSnapshot.h"

namespace zelk::engine {

// What the engine tells the editor while it plays. Implementations only store values and mark
// widgets for repainting; with no editor attached they do nothing.
class EditorHooks {
public:
  virtual ~EditorHooks() = default;

  virtual void ShowKeyState(int key, bool on) = 0;
  // pitch: value -1..1 for the pitch wheel, else 0..1 for the modulation wheel.
  virtual void ShowWheel(double value, bool pitch) = 0;
  virtual void ShowStereoCable(bool on) = 0;
  virtual void FeedIndicators(const IndicatorSnapshot& snapshot) = 0;
};

}  // namespace zelk::engine
