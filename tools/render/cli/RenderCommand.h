#pragma once

#include <iosfwd>
#include <string>

#include "tools/render/cli/RenderOptions.h"

namespace zelk::render {

// One run of zelk-render: load the plug-in, apply program, chunk and parameters, answer the
// list requests, render, draw the plot and print the summary. The chunk, the audio and the
// plot appear together or not at all. Returns the exit status: 0, 2 for bad input (one line on
// the error stream names it), 128 + n when signal n stopped it (a StopRequest must live
// through the run), 1 for a fault of the tool itself.
class RenderCommand {
public:
  static constexpr int kInternalError = 1;
  static constexpr int kBadInput = 2;
  // A render of a longer sequence is refused.
  static constexpr double kMaxMusicSeconds = 3600;

  // plotPath: where to draw the render, empty for no plot.
  RenderCommand(const RenderOptions& options, const std::string& plotPath, std::ostream& out,
                std::ostream& err);
  int Run();

  // zelk.so in the folder of the running executable, else the first that exists of
  // ../lib/vst/zelk.so from there and ~/.vst/zelk.so; the first when none does.
  static std::string DefaultPluginPath();

private:
  void Execute();

  const RenderOptions& mOptions;
  std::string mPlotPath;
  std::ostream& mOut;
  std::ostream& mErr;
};

}  // namespace zelk::render
