/*
 * Levels of 0.75 and 0.3 give base levels 0.5 and 0.3 and an overdrive of 2 * 0.25 = 0.5.
 */
#include "synth/engine/voice/OscillatorMix.h"

#include <algorithm>

namespace zelk::engine {

void OscillatorMix::SetLevels(double level1, double level2) {
  mBaseLevel1 = std::min(level1, 0.5);
  mBaseLevel2 = std::min(level2, 0.5);
  mOverdrive = std::max(0.0, 2.0 * (std::max(level1, level2) - 0.5));
}

}  // namespace zelk::engine
