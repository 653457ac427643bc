#pragma once

#include <iosfwd>
#include <string>

#include "tools/render/cli/RenderOptions.h"

namespace CLI {
class App;
}

namespace zelk::render {

// The sound-design modes of zelk-render: the whole bank rendered, plotted and measured
// (--all-presets, --analyse), and a plot of any single render (--plot).
struct SoundModes {
  std::string allPresetsFolder;
  std::string analyseTable;
  std::string plotPath;
  int jobs = 0;  // renders side by side in the bank modes; 0: one per processor

  void AddTo(CLI::App& app);
  // Runs what the command line asks, a bank run or a render (with its plot), while signals
  // only ask it to stop (StopRequest).
  int Run(const RenderOptions& options, std::ostream& out, std::ostream& err) const;
};

}  // namespace zelk::render
