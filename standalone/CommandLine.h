#pragma once

#include <string>
#include <vector>

#include "standalone/AudioSettings.h"

namespace zelk::standalone {

// What the command line asks of one run. Audio settings not given keep what the last run left.
struct CommandLine {
  std::string audio;  // "jack", "alsa", "auto" or empty
  std::string device;
  bool deviceGiven = false;
  int sampleRate = -1;  // -1: not given
  int bufferFrames = -1;
  // "all" alone means every hardware input again.
  std::vector<std::string> midiInputs;
  bool listDevices = false;
  bool noGui = false;
  bool noConnect = false;

  // The settings kept from before with this command line's on top; false, with the reason,
  // for a value it does not know.
  bool ApplyTo(AudioSettings* settings, std::string* reason) const;
};

}  // namespace zelk::standalone
