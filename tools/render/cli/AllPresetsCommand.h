#pragma once

#include <iosfwd>
#include <string>

#include "tools/render/analysis/BankRules.h"
#include "tools/render/cli/RenderOptions.h"

namespace zelk::render {

// Plays the bank phrase through every program of a plug-in and measures each render. With a
// folder it writes there NNN-name.wav and NNN-name.png (waveform over spectrogram) per
// program, presets.png (the contact sheet), presets.md (the measurements), distances.csv (every
// program's distance to every other) and index.html;
// with a table path it writes the measurements there too. The files appear together once all
// are written, or not at all. Empty program slots are skipped. Returns the exit status like
// RenderCommand.
class AllPresetsCommand {
public:
  // The rules the bank is held to on the full phrase; breaches are reported, not fatal. The
  // distance stands clear of how far two renders of one program lie apart (up to about 3.3 dB
  // for the most driven and detuned ones).
  static constexpr BankRules kRules = kFactoryBankRules;
  static constexpr double kTailSeconds = 2.5;
  static constexpr int kMostJobs = 16;

  // jobs: renders side by side, 0 for one per processor (at most kMostJobs).
  AllPresetsCommand(const RenderOptions& options, const std::string& folder,
                    const std::string& table, int jobs, std::ostream& out, std::ostream& err);
  int Run();

private:
  void Execute();

  const RenderOptions& mOptions;
  std::string mFolder;
  std::string mTable;
  int mJobs;
  std::ostream& mOut;
  std::ostream& mErr;
};

}  // namespace zelk::render
