/*
 * Turns the filter type into the high-pass ratio and gain that BandPass applies.
 */
#include "synth/engine/voice/FilterRouting.h"

#include <algorithm>

namespace zelk::engine {

void FilterRouting::SetType(int type) {
  mType = static_cast<FilterType>(
      std::clamp(type, static_cast<int>(kFilterBandPassNarrow), static_cast<int>(kFilterLowPass)));
  switch (mType) {
    case kFilterBandPassNarrow:
      // A 1000 Hz cutoff puts the high-pass at 750 Hz, close below the ladder's.
      mHighPassRatio = 0.75;
      mGain = 8.0;
      break;
    case kFilterBandPassWide:
      mHighPassRatio = 0.25;
      mGain = 4.0;
      break;
    default:
      mHighPassRatio = 0.0;
      mGain = 1.0;
      break;
  }
}

}  // namespace zelk::engine
