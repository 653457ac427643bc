#pragma once

#include "synth/ParamTable.h"
#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/LadderFilter.h"

namespace zelk::engine {

// The "filter type" routing of a voice: the ladder alone, or the ladder followed by the voice's
// high-pass at a fraction of the cutoff with make-up gain, which makes the two band-passes.
class FilterRouting {
public:
  // The voice kernel's name for the type without the band-pass stage.
  static constexpr FilterType kLowPass = kFilterLowPass;

  // Out-of-range values are clamped to the nearest type.
  void SetType(int type);
  FilterType GetType() const { return mType; }

  double Process(const LadderFilter::Tuning<double>& tuning, LadderFilter::State<double>& stages,
                 Biquad& bandPass, double x) const {
    return BandPass(bandPass, LadderFilter::Process(stages, tuning, x), tuning.cutoffHz);
  }
  // The part after the ladder: nothing for the low-pass type.
  double BandPass(Biquad& bandPass, double ladderOutput, double cutoffHz) const {
    if (mType == kFilterLowPass) return ladderOutput;
    bandPass.SetFrequency(mHighPassRatio * cutoffHz);
    return bandPass.Process(ladderOutput) * mGain;
  }

private:
  FilterType mType = kFilterLowPass;
  double mHighPassRatio = 0.0;
  double mGain = 1.0;
};

}  // namespace zelk::engine
