#pragma once

#include "synth/engine/voice/SoftClipper.h"

namespace zelk::engine {

// Mixes a voice's two oscillators. Levels up to one half set the oscillators' base levels; the
// part of the louder level above one half crossfades the sum into the soft clipper.
class OscillatorMix {
public:
  // The "oscillator 1 level" and "oscillator 2 level" parameters (0..1).
  void SetLevels(double level1, double level2);

  double BaseLevel1() const { return mBaseLevel1; }
  double BaseLevel2() const { return mBaseLevel2; }
  double Overdrive() const { return mOverdrive; }
  // An oscillator whose base level is 0 is neither rendered nor advanced.
  bool Oscillator1Enabled() const { return mBaseLevel1 > 0.0; }
  bool Oscillator2Enabled() const { return mBaseLevel2 > 0.0; }

  double Mix(double output1, double output2) const {
    const double x = output1 + output2;
    if (mOverdrive == 0.0) return x;
    return SoftClipper::Apply(x) * mOverdrive + x * (1.0 - mOverdrive);
  }

private:
  double mBaseLevel1 = 0.0;
  double mBaseLevel2 = 0.0;
  double mOverdrive = 0.0;
};

}  // namespace zelk::engine
