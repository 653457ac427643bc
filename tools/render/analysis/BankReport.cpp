/*
 * Collects one bank's measurements a program at a time and judges them against a set of rules. Add
 * compares the new program with those already held, so the distance matrix and every program's
 * nearest neighbour are up to date after each call. The medians are worked out afresh on request,
 * and Breaches measures single programs against them. It should therefore run once the whole bank
 * is in, since a later Add can move the medians and the neighbours.
 */
#include "tools/render/analysis/BankReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/render/host/LevelMeter.h"

namespace zelk::render {

void BankReport::Add(int index, const std::string& name, const SoundMeasures& measures) {
  mPrograms.push_back({index, name, measures});
  const std::size_t added = mPrograms.size() - 1;
  // The new row has its full length at once and its own entry stays 0, while each older row grows
  // by one in the loop. This keeps the matrix square and symmetric: with a third program, rows 0
  // and 1 go from two entries to three.
  mDistances.emplace_back(mPrograms.size(), 0.0);
  for (std::size_t other = 0; other < added; ++other) {
    const double distance =
        SpectralProfile::Distance(measures.profile, mPrograms[other].measures.profile);
    mDistances[added][other] = distance;
    mDistances[other].push_back(distance);
    // One distance serves both ends of the pair, as the newcomer may also be closer to an older
    // program than its neighbour so far. On a tie the neighbour found first stays.
    for (std::size_t a : {added, other}) {
      Program& program = mPrograms[a];
      const std::size_t b = a == added ? other : added;
      if (program.nearest < 0 || distance < program.nearestDistanceDb) {
        program.nearest = static_cast<int>(b);
        program.nearestDistanceDb = distance;
      }
    }
  }
}

namespace {

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value, which both
// callers check first. An even count gives the mean of the middle two: 1, 2, 4, 9 give 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

double BankReport::MedianRms() const {
  if (mPrograms.empty()) return 0;
  std::vector<double> levels;
  for (const Program& program : mPrograms) levels.push_back(program.measures.rms);
  return Median(levels);
}

double BankReport::MedianLoudness() const {
  if (mPrograms.empty()) return -BankRules::kAny;
  std::vector<double> loudness;
  for (const Program& program : mPrograms) loudness.push_back(program.measures.loudnessLufs);
  return Median(loudness);
}

std::vector<std::string> BankReport::Breaches(const BankRules& rules) const {
  std::vector<std::string> breaches;
  // The rule is in dB and RMS is linear, so the limit becomes a factor: 18 dB below the median is
  // about 0.126 times it.
  const double floor = MedianRms() * std::pow(10.0, -rules.quietestBelowMedianDb / 20);
  const double medianLufs = MedianLoudness();
  char line[256];
  // Without programs the median is minus infinity, which would breach any finite lower limit, so
  // an empty bank skips this rule.
  if (!mPrograms.empty() &&
      (medianLufs < rules.quietestMedianLufs || medianLufs > rules.loudestMedianLufs)) {
    std::snprintf(line, sizeof line, "the median loudness %.1f LUFS is outside %.0f to %.0f LUFS",
                  medianLufs, rules.quietestMedianLufs, rules.loudestMedianLufs);
    breaches.push_back(line);
  }
  for (const Program& program : mPrograms) {
    const SoundMeasures& m = program.measures;
    const char* name = program.name.c_str();
    if (m.nonFinite > 0) {
      std::snprintf(line, sizeof line, "%s: %lld samples are not finite", name,
                    static_cast<long long>(m.nonFinite));
      breaches.push_back(line);
    }
    // Samples reach us as floats, and the ceiling rounds up to the nearest float.
    if (m.peak > static_cast<float>(BankRules::kCeiling)) {
      std::snprintf(line, sizeof line, "%s: peak %.4f is over the ceiling", name, m.peak);
      breaches.push_back(line);
    }
    if (m.rms < floor) {
      std::snprintf(line, sizeof line, "%s: RMS %.1f dBFS is more than %.0f dB below the median",
                    name, LevelMeter::Decibels(m.rms), rules.quietestBelowMedianDb);
      breaches.push_back(line);
    }
    // Written as a negated <= so that a NaN difference, as between two infinities of the same
    // sign, counts as a breach. The first test keeps that from happening when the rule is off.
    if (rules.loudnessFromMedianLu < BankRules::kAny &&
        !(std::fabs(m.loudnessLufs - medianLufs) <= rules.loudnessFromMedianLu)) {
      std::snprintf(line, sizeof line, "%s: %.1f LUFS is more than %.0f LU from the median", name,
                    m.loudnessLufs, rules.loudnessFromMedianLu);
      breaches.push_back(line);
    }
    if (LevelMeter::Decibels(m.truePeak) > rules.maxTruePeakDb) {
      std::snprintf(line, sizeof line, "%s: true peak %.2f dBTP is over %.1f dBTP", name,
                    LevelMeter::Decibels(m.truePeak), rules.maxTruePeakDb);
      breaches.push_back(line);
    }
    if (m.kneeShare > rules.maxKneeShare) {
      std::snprintf(line, sizeof line, "%s: %.1f %% of the samples beyond the limiter's knee", name,
                    100 * m.kneeShare);
      breaches.push_back(line);
    }
    if (m.dcOffset > rules.maxDcOffset) {
      std::snprintf(line, sizeof line, "%s: offset %.4f", name, m.dcOffset);
      breaches.push_back(line);
    }
    if (m.ceilingShare > rules.maxCeilingShare) {
      std::snprintf(line, sizeof line, "%s: %.1f %% of the music at the ceiling", name,
                    100 * m.ceilingShare);
      breaches.push_back(line);
    }
    // Each close pair once, from its first member.
    if (program.nearest >= 0 && program.nearestDistanceDb < rules.minDistanceDb) {
      const Program& other = mPrograms[program.nearest];
      // Both programs lie in one vector, so comparing addresses compares positions. A pair is left
      // out only when the earlier program has already named this one. If B is nearest to A, A to B
      // and B to C, then A reports B, B stays silent and C reports B.
      if (&other > &program || other.nearest != static_cast<int>(&program - mPrograms.data())) {
        std::snprintf(line, sizeof line, "%s: %.2f dB from %s", name, program.nearestDistanceDb,
                      other.name.c_str());
        breaches.push_back(line);
      }
    }
  }
  return breaches;
}

}  // namespace zelk::render
