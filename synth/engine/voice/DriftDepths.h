#pragma once

namespace zelk::engine {

// How far an oscillator's level, width, bend and pitch may wander at each cycle; the engine
// derives them from "drive".
struct DriftDepths {
  double level = 0.0;
  double width = 0.0;
  double bend = 0.0;
  double pitch = 0.0;
};

}  // namespace zelk::engine
