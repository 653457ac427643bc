// zelk: the synthesizer as a program of its own, played from a MIDI keyboard through JACK or
// ALSA, with the editor in its own window.

#include <CLI/CLI.hpp>

#include <iostream>

#include "standalone/CommandLine.h"
#include "standalone/StandaloneApp.h"

using zelk::standalone::CommandLine;
using zelk::standalone::StandaloneApp;

// Turns the arguments into options and yields the exit status: kBadInput for arguments that do not
// parse, kInternalError for an exception while running, otherwise what Run returns.
int main(int argc, char** argv) {
  CommandLine options;
  CLI::App app{"Zelk, the polyphonic synthesizer, played from a MIDI keyboard.", "zelk"};
  app.set_version_flag("--version", "zelk " ZELK_VERSION_TEXT);
  app.add_option("--audio", options.audio,
                 "jack, alsa or auto (JACK when a server runs, else ALSA)")
      ->type_name("SYSTEM")
      ->check(CLI::IsMember({"jack", "alsa", "auto"}));
  app.add_option("--device", options.device,
                 "ALSA playback device (default: default); with --audio jack, the JACK server")
      ->type_name("NAME");
  app.add_option("--rate", options.sampleRate, "Sample rate in Hz (ALSA; JACK runs at its own)")
      ->check(CLI::Range(8000, 384000));
  app.add_option("--buffer", options.bufferFrames, "Frames a period (ALSA; JACK runs at its own)")
      ->check(CLI::Range(16, 8192));
  // Each use takes exactly one value and repeated uses add up, so "--midi-in 20:0 --midi-in 24:0"
  // gives two entries, and a following argument is not swallowed as another port.
  app.add_option("--midi-in", options.midiInputs,
                 "MIDI port to play from (JACK port name, ALSA CLIENT:PORT); repeatable; "
                 "default, or 'all': every hardware input")
      ->type_name("PORT")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--list-devices", options.listDevices,
               "Print the JACK server's ports, the ALSA devices and the MIDI inputs");
  app.add_flag("--no-gui", options.noGui, "Play without a window");
  app.add_flag("--no-connect", options.noConnect,
               "JACK: connect neither the outputs nor the MIDI input");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    // CLI11 throws Success for --help and --version; exit prints their text and returns 0. Success
    // derives from ParseError, so this handler has to stand first.
    return app.exit(done);
  } catch (const CLI::ParseError& error) {
    std::cerr << "zelk: " << error.what() << " (see --help)\n";
    return StandaloneApp::kBadInput;
  }
  // The text alone cannot tell a default from the same name typed by the user, and under auto a
  // named device decides for ALSA.
  options.deviceGiven = app.count("--device") > 0;
  try {
    return StandaloneApp(options, std::cout, std::cerr).Run();
  } catch (const std::exception& error) {
    std::cerr << "zelk: internal error: " << error.what() << '\n';
    return StandaloneApp::kInternalError;
  }
}
