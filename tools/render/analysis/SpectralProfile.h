#pragma once

#include <vector>

namespace zelk::render {

class Spectrogram;

// A coarse spectrogram of a sound: the mean power in octave bands from 31 Hz to 16 kHz over
// cells of a tenth of a second, in decibels below the sound's loudest cell and no lower than
// kFloorDb. Loudness therefore does not count; timbre, envelope and modulation do.
class SpectralProfile {
public:
  static constexpr int kBands = 10;
  static constexpr double kFirstBandHz = 31.25;
  static constexpr double kCellSeconds = 0.1;
  static constexpr double kFloorDb = -40;

  // The cells cover spanSeconds from the start; what the spectrogram lacks counts as silence.
  SpectralProfile(const Spectrogram& spectrogram, double spanSeconds);

  int Cells() const { return mCells; }
  double Value(int cell, int band) const {
    return mValues[static_cast<std::size_t>(cell) * kBands + band];
  }

  // Root mean square of the cell-by-cell difference in decibels, over the cells both cover.
  static double Distance(const SpectralProfile& a, const SpectralProfile& b);

private:
  int mCells = 0;
  std::vector<double> mValues;
};

}  // namespace zelk::render
