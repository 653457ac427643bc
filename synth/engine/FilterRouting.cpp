/*
 * Picks the high-pass ratio and make-up gain for a filter type; kBandPassNarrow at a 1000 Hz
 * cutoff high-passes at 750 Hz.
 */
#include "synth/engine/FilterRouting.h"

#include <algorithm>

void FilterRouting::SetType(int type) {
  mType = std::clamp(type, static_cast<int>(kBandPassNarrow), static_cast<int>(kLowPass));
  switch (mType) {
    case kBandPassNarrow:
      mHighPassRatio = 0.75;
      mGain = 8.0;
      break;
    case kBandPassWide:
      mHighPassRatio = 0.25;
      mGain = 4.0;
      break;
    default:
      mHighPassRatio = 0.0;
      mGain = 1.0;
      break;
  }
}
