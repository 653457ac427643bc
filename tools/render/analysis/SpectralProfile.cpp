/*
 * Reduces a spectrogram to a small grid of levels and compares two such grids. The constructor
 * sums bin powers by cell and band, turns the sums into means per frame and then into decibels
 * below the loudest one. Distance works on those finished values alone.
 */
#include "tools/render/analysis/SpectralProfile.h"

#include <algorithm>
#include <cmath>

#include "tools/render/analysis/Spectrogram.h"

namespace zelk::render {

SpectralProfile::SpectralProfile(const Spectrogram& spectrogram, double spanSeconds) {
  // The 1e-9 keeps rounding in the division from adding a cell: 3.0000000001 gives 3, not 4.
  mCells = std::max(1, static_cast<int>(std::ceil(spanSeconds / kCellSeconds - 1e-9)));
  std::vector<double> power(static_cast<std::size_t>(mCells) * kBands, 0.0);

  // Band of every bin, or -1 outside the bands.
  std::vector<int> bandOf(spectrogram.Bins(), -1);
  const double halfOctave = std::sqrt(2.0);
  for (int bin = 1; bin < spectrogram.Bins(); ++bin) {
    // Half an octave is added so that bands centre on their frequency: 62.5 Hz gives 1.5 and lands
    // in the middle of band 1.
    const double octaves = std::log2(spectrogram.BinHz(bin) * halfOctave / kFirstBandHz);
    const int band = static_cast<int>(std::floor(octaves));
    if (band >= 0 && band < kBands) bandOf[bin] = band;
  }
  for (int frame = 0; frame < spectrogram.Frames(); ++frame) {
    const int cell = static_cast<int>(spectrogram.FrameSeconds(frame) / kCellSeconds);
    if (cell >= mCells) break;
    double* row = &power[static_cast<std::size_t>(cell) * kBands];
    for (int bin = 1; bin < spectrogram.Bins(); ++bin) {
      if (bandOf[bin] >= 0) row[bandOf[bin]] += spectrogram.Power(frame, bin);
    }
  }
  // Cells past the end of the sound get no frames and stay silent.
  const double framesPerCell = kCellSeconds / spectrogram.HopSeconds();
  double loudest = 0;
  for (double& p : power) {
    p /= framesPerCell;
    loudest = std::max(loudest, p);
  }
  mValues.resize(power.size());
  for (std::size_t i = 0; i < power.size(); ++i) {
    const double db = loudest > 0 ? Spectrogram::Decibels(power[i] / loudest) : kFloorDb;
    mValues[i] = std::clamp(db, kFloorDb, 0.0);
  }
}

double SpectralProfile::Distance(const SpectralProfile& a, const SpectralProfile& b) {
  // Every profile has at least one cell, so the divisor below is never 0.
  const int cells = std::min(a.mCells, b.mCells);
  double sum = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(cells) * kBands; ++i) {
    const double d = a.mValues[i] - b.mValues[i];
    sum += d * d;
  }
  return std::sqrt(sum / (static_cast<double>(cells) * kBands));
}

}  // namespace zelk::render
