#pragma once

namespace zelk::render {

// What a bank's renders of one phrase must show: no program far quieter than the bank's
// median, none held at the limiter, none sounding like another, nothing over the ceiling.
struct BankRules {
  // The limiter's ceiling, -0.1 dBFS.
  static constexpr double kCeiling = 0.98855309465694;

  double quietestBelowMedianDb = 18;  // RMS at most this far below the bank's median
  double maxCeilingShare = 0;         // share of the music's frames near full scale
  double minDistanceDb = 0;           // spectral profiles at least this far apart
};

}  // namespace zelk::render
