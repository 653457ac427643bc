#pragma once

#include <string>
#include <vector>

#include "tools/render/analysis/BankRules.h"
#include "tools/render/analysis/PresetAnalysis.h"

namespace zelk::render {

// The measurements of every program of a bank on one phrase, with each program's nearest
// neighbour by spectral profile and the breaches of a set of rules.
class BankReport {
public:
  struct Program {
    int index = 0;
    std::string name;
    SoundMeasures measures;
    int nearest = -1;  // position in Programs() of the closest other program, -1 alone
    double nearestDistanceDb = 0;
  };

  void Add(int index, const std::string& name, const SoundMeasures& measures);

  const std::vector<Program>& Programs() const { return mPrograms; }
  // The median of the programs' RMS levels (linear); 0 without programs.
  double MedianRms() const;
  // The median of the programs' integrated loudness (LUFS); minus infinity without programs.
  double MedianLoudness() const;
  // Pairwise distances in dB, row and column in the order of Programs().
  const std::vector<std::vector<double>>& Distances() const { return mDistances; }

  // One line per breach, naming the program and the figure: not finite or over the ceiling,
  // too quiet against the median, too far from the median loudness (and the median out of
  // its range), a true peak too high, too long at the knee or the ceiling, an offset, too near
  // another program.
  std::vector<std::string> Breaches(const BankRules& rules) const;

private:
  std::vector<Program> mPrograms;
  std::vector<std::vector<double>> mDistances;
};

}  // namespace zelk::render
