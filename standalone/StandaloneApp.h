#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "standalone/AudioDriver.h"
#include "standalone/CommandLine.h"

namespace zelk::standalone {

class StandalonePlug;

// One run of the program: restores what the last run kept, starts the sound on JACK or ALSA,
// opens the window (unless --no-gui) and plays until the window is closed, a signal comes or
// the device goes away; then keeps the bank, the program, the view and the settings.
class StandaloneApp {
public:
  static constexpr int kBadInput = 2;
  static constexpr int kDeviceLost = 1;
  static constexpr int kInternalError = 70;

  StandaloneApp(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

  // The program's exit status.
  int Run();

  // The back end for the settings: JACK when asked for, or under auto when its default server
  // runs and no ALSA device is named; ALSA otherwise.
  static std::unique_ptr<AudioDriver> ChooseDriver(const AudioSettings& settings);

private:
  int ListDevices();
  std::string StartAudio(const AudioSettings& settings, StandalonePlug& plug);
  void Report(const std::string& lines);

  CommandLine mCommandLine;
  std::ostream& mOut;
  std::ostream& mErr;
  std::unique_ptr<AudioDriver> mDriver;
};

}  // namespace zelk::standalone
