#pragma once

#include "synth/engine/Biquad.h"
#include "synth/engine/LadderFilter.h"

// The "filter type" routing of a voice: the ladder alone, or the ladder followed by the voice's
// high-pass at a fraction of the cutoff with make-up gain, which makes the two band-passes.
class FilterRouting {
public:
  // The values of the "filter type" parameter.
  enum Type { kBandPassNarrow = 0, kBandPassWide = 1, kLowPass = 2 };

  // Out-of-range values are clamped to the nearest type.
  void SetType(int type);
  int GetType() const { return mType; }

  double Process(LadderFilter& ladder, Biquad& bandPass, double x, double cutoffHz) const {
    ladder.SetCutoff(cutoffHz);
    return BandPass(bandPass, ladder.Process(x), cutoffHz);
  }
  // The part after the ladder: nothing for the low-pass type.
  double BandPass(Biquad& bandPass, double ladderOutput, double cutoffHz) const {
    if (mType == kLowPass) return ladderOutput;
    bandPass.SetFrequency(mHighPassRatio * cutoffHz);
    return bandPass.Process(ladderOutput) * mGain;
  }

private:
  int mType = kLowPass;
  double mHighPassRatio = 0.0;
  double mGain = 1.0;
};
