/*
 * Registers the options for bank runs and plots, then picks the command that carries out the run.
 * AddTo binds the members to the parser, which fills them, and Run reads them afterwards to choose
 * between AllPresetsCommand and RenderCommand, refusing combinations that neither can serve.
 */
#include "tools/render/cli/SoundModes.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "tools/render/cli/AllPresetsCommand.h"
#include "tools/render/cli/RenderCommand.h"
#include "tools/render/cli/StopRequest.h"

namespace zelk::render {

// CLI11 keeps references to the members, so this object must stay in place until the app has
// parsed.
void SoundModes::AddTo(CLI::App& app) {
  app.add_option("--all-presets", allPresetsFolder,
                 "Render a fixed phrase through every program into this folder: a WAV file "
                 "and a plot per program, a contact sheet, a table of measurements and "
                 "index.html")
      ->type_name("DIR");
  app.add_option("--analyse", analyseTable,
                 "Measure every program on the fixed phrase and write the table (Markdown) "
                 "here, keeping the Character column of an existing one")
      ->type_name("TABLE");
  app.add_option("--jobs", jobs,
                 "Programs rendered side by side by --all-presets and --analyse (default: one "
                 "per processor)")
      ->check(CLI::Range(1, 256))
      ->type_name("N");
  app.add_option("--plot", plotPath, "Also draw the render as waveform over spectrogram (PNG)")
      ->type_name("OUT.png");
}

int SoundModes::Run(const RenderOptions& options, std::ostream& out, std::ostream& err) const {
  // Lives until the chosen command has returned, as RenderCommand requires.
  const StopRequest stop;
  if (!allPresetsFolder.empty() || !analyseTable.empty()) {
    if (!plotPath.empty()) {
      err << "zelk-render: --plot draws a single render; --all-presets draws every program\n";
      return RenderCommand::kBadInput;
    }
    return AllPresetsCommand(options, allPresetsFolder, analyseTable, jobs, out, err).Run();
  }
  // The plot is drawn from the rendered audio, so without an output there would be nothing to
  // draw.
  if (!plotPath.empty() && options.output.empty()) {
    err << "zelk-render: --plot draws what is rendered; give -o OUT too\n";
    return RenderCommand::kBadInput;
  }
  return RenderCommand(options, plotPath, out, err).Run();
}

}  // namespace zelk::render
