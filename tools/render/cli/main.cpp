// zelk-render: renders a Standard MIDI File, or the built-in demo phrase, through a VST 2.4
// plug-in to a WAV or FLAC file.

#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/render/cli/RenderCommand.h"
#include "tools/render/cli/RenderOptions.h"
#include "tools/render/cli/SoundModes.h"

using zelk::render::AudioFileWriter;
using zelk::render::RenderCommand;
using zelk::render::RenderOptions;
using zelk::render::SoundModes;

// Binds the options to variables, lets the parser fill them, settles what the parser does not
// check, then hands over to SoundModes, whose result becomes the exit status. The parser keeps
// references to the bound variables, so they must stay in place until parse has returned.
int main(int argc, char** argv) {
  RenderOptions options;
  CLI::App app{
      "Renders a Standard MIDI File (or, without one, a built-in demo phrase) through "
      "a VST 2.4 plug-in to a WAV or FLAC file.",
      "zelk-render"};
  app.set_version_flag("--version", "zelk-render " ZELK_VERSION_TEXT);
  app.add_option("midi", options.midiPath, "Standard MIDI File (format 0 or 1)")->type_name("FILE");
  app.add_option("-o,--output", options.output,
                 "Audio file to write; .wav (32-bit float) or .flac (24-bit)")
      ->type_name("OUT");
  app.add_option("--plugin", options.pluginPath,
                 "VST 2 plug-in library (default: zelk.so beside this program, else the "
                 "installed one)")
      ->type_name("PATH");
  app.add_option("--preset", options.preset, "Program to select, by name or index")
      ->type_name("NAME|INDEX");
  app.add_flag("--list-presets", options.listPresets, "Print the plug-in's programs");
  app.add_flag("--list-params", options.listParams,
               "Print index, name, normalised value, display and label of each parameter");
  // One value per use stops the option from taking the words after it: in "--param 3=0.5 song.mid"
  // the file is still read as the positional argument. TakeAll keeps the value of each repeat.
  app.add_option("--param", options.params,
                 "NAME=VALUE or INDEX=VALUE, the value as the plug-in displays it; repeatable")
      ->type_name("NAME=VALUE")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--load-chunk", options.loadChunk, "Program chunk file to load")
      ->type_name("FILE");
  app.add_option("--save-chunk", options.saveChunk, "Write the program chunk to this file")
      ->type_name("FILE");
  app.add_option("--load-fxp", options.loadFxp, "VST 2 program file (.fxp) to load")
      ->type_name("FILE");
  app.add_option("--load-fxb", options.loadFxb, "VST 2 bank file (.fxb) to load")
      ->type_name("FILE");
  app.add_option("--save-fxp", options.saveFxp, "Write the program as a VST 2 .fxp file")
      ->type_name("FILE");
  app.add_option("--save-fxb", options.saveFxb, "Write the bank as a VST 2 .fxb file")
      ->type_name("FILE");
  // The range lets a fraction such as 44100.5 through; the check after parsing refuses it.
  // capture_default_str records the value the field holds now for the help text, so the default is
  // set in RenderOptions alone.
  app.add_option("--rate", options.sampleRate, "Sample rate in Hz")
      ->check(CLI::Range(8000.0, 384000.0))
      ->capture_default_str();
  app.add_option("--block", options.blockSize, "Block size in frames")
      ->check(CLI::Range(1, 8192))
      ->capture_default_str();
  app.add_flag("--double", options.doublePrecision, "Process in double precision");
  app.add_flag("--realtime", options.realtime,
               "Tell the plug-in it renders live, not offline (Zelk then renders at the "
               "host's rate, as in a live host)");
  app.add_option("--tempo", options.tempo, "Tempo in BPM for MIDI files without one")
      ->check(CLI::Range(1.0, 1000.0))
      ->capture_default_str();
  app.add_option("--tail", options.tailSeconds,
                 "Longest time in seconds to render after the last event")
      ->check(CLI::Range(0.0, 600.0))
      ->capture_default_str();
  bool pcm16 = false;
  bool pcm24 = false;
  auto* pcm16Flag = app.add_flag("--pcm16", pcm16, "Write 16-bit PCM");
  // Giving both flags is a parse error, so the two tests after parsing cannot both hold.
  app.add_flag("--pcm24", pcm24, "Write 24-bit PCM")->excludes(pcm16Flag);
  app.add_flag("--demo", options.demo, "Render the built-in demo phrase");
  app.add_flag("--quiet", options.quiet, "No progress bar and no summary");
  SoundModes sound;
  sound.AddTo(app);
  // CLI::Success is itself a ParseError, so its handler has to come first. --help and --version
  // end there, with app.exit printing their text and returning 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    return app.exit(done);
  } catch (const CLI::ParseError& error) {
    // Not left to app.exit, which would return the library's own error code in place of kBadInput.
    std::cerr << "zelk-render: " << error.what() << " (see --help)\n";
    return RenderCommand::kBadInput;
  }
  // With neither flag the encoding stays as RenderOptions set it.
  if (pcm16) options.encoding = AudioFileWriter::Encoding::kPcm16;
  if (pcm24) options.encoding = AudioFileWriter::Encoding::kPcm24;
  // The range check has already kept a given rate within int, so the cast is defined: 44100.5
  // becomes 44100, differs and is refused, while 44100.0 passes.
  if (options.sampleRate != static_cast<int>(options.sampleRate)) {
    std::cerr << "zelk-render: --rate must be a whole number of Hz\n";
    return RenderCommand::kBadInput;
  }
  return sound.Run(options, std::cout, std::cerr);
}
