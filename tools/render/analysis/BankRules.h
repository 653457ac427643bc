#pragma once

#include <limits>

namespace zelk::render {

// What a bank's renders of one phrase must show: no program far quieter or louder than the
// bank's median, none held at the limiter, none sounding like another, nothing over the
// ceiling, no offset. A rule left at its default holds for any bank.
struct BankRules {
  // The limiter's ceiling, -0.1 dBFS.
  static constexpr double kCeiling = 0.98855309465694;

  double quietestBelowMedianDb = 18;  // RMS at most this far below the bank's median
  double maxCeilingShare = 0;         // share of the music's frames near full scale
  double minDistanceDb = 0;           // spectral profiles at least this far apart
  static constexpr double kAny = std::numeric_limits<double>::infinity();
  double loudnessFromMedianLu = kAny;  // integrated loudness at most this far from the median
  double quietestMedianLufs = -kAny;   // the median's integrated loudness between these two
  double loudestMedianLufs = kAny;
  double maxTruePeakDb = kAny;
  double maxKneeShare = 1;    // share of the music's samples beyond the limiter's knee
  double maxDcOffset = kAny;  // magnitude of either channel's mean
};

// What the factory bank keeps on the bank phrase: levelled to 2 LU around a median between
// -18 and -14 LUFS with a dB of true-peak headroom, hardly ever at the limiter's knee, no
// offset; nothing far under the median, nothing held at the ceiling, no two programs alike (two
// renders of one program lie up to about 3.3 dB apart, the closest two programs about 4 dB).
inline constexpr BankRules kFactoryBankRules{.quietestBelowMedianDb = 18,
                                             .maxCeilingShare = 0.03,
                                             .minDistanceDb = 3.5,
                                             .loudnessFromMedianLu = 2,
                                             .quietestMedianLufs = -18,
                                             .loudestMedianLufs = -14,
                                             .maxTruePeakDb = -1,
                                             .maxKneeShare = 0.01,
                                             .maxDcOffset = 0.001};

}  // namespace zelk::render
