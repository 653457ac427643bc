#pragma once

#include <array>
#include <vector>

#include "synth/engine/effects/AllpassStage.h"
#include "synth/engine/effects/Chorus.h"
#include "synth/engine/modulation/Lfo.h"
#include "synth/engine/modulation/SlewRamp.h"

namespace zelk {

// The chorus worked out one LFO and one tap at a time, at 44.1 kHz: what Chorus's lane kernel
// must give, within rounding, for the same settings.
class ChorusOracle {
public:
  ChorusOracle();

  void SetRate(double baseRate);
  void SetSpread(double spread);
  void SetDelay(double milliseconds);
  void SetDepth(double depth);
  void SetLevel(double level);
  void SetStereo(bool stereo) { mStereo = stereo; }
  // The delay and the depth at their targets at once.
  void Settle() {
    mDelay.Snap();
    mDepth.Snap();
  }

  void ProcessBlock(double* left, double* right, int frames);

private:
  static constexpr double kSampleRate = 44100.0;

  void DeriveRates();
  double Tap(double delay, double depth, double lfoValue) const;

  std::array<zelk::engine::Lfo, zelk::engine::Chorus::kVoices> mLfos;
  double mBaseRate = 0.0625;
  double mSpread = 0.5;
  double mWet = 1.0;
  double mInputGain = 0.5;
  zelk::engine::SlewRamp mDelay{0.0, 0.1};
  zelk::engine::SlewRamp mDepth{1.0, 0.00005};
  bool mStereo = true;
  zelk::engine::AllpassStage mLeftDry;
  zelk::engine::AllpassStage mRightDry;
  zelk::engine::AllpassStage mLeftWet;
  zelk::engine::AllpassStage mRightWet;
  std::vector<double> mBuffer;
  int mWrite = 0;
};

}  // namespace zelk
