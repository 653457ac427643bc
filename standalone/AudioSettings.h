#pragma once

#include <string>
#include <vector>

namespace zelk::standalone {

// Which system interface plays the sound and brings the MIDI in.
enum class AudioSystem { kAuto, kJack, kAlsa };

// How the program meets the system's audio and MIDI: from the command line, else as the last
// run left them.
struct AudioSettings {
  AudioSystem system = AudioSystem::kAuto;
  std::string device;    // ALSA PCM device; empty: "default". JACK: the server's name.
  int sampleRate = 0;    // 0: the device's or server's own (ALSA: 48000)
  int bufferFrames = 0;  // 0: the server's own (ALSA: 256)
  // MIDI ports to connect; empty: every hardware input.
  std::vector<std::string> midiInputs;
  // JACK: connect the outputs to the system playback and every hardware MIDI input; given
  // for each run, not kept.
  bool connect = true;
};

}  // namespace zelk::standalone
