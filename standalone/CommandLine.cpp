/*
 * Lays the options that were given over the kept settings. The work is done on a copy, so an
 * unknown audio name leaves the caller's settings unchanged.
 */
#include "standalone/CommandLine.h"

namespace zelk::standalone {

bool CommandLine::ApplyTo(AudioSettings* settings, std::string* reason) const {
  AudioSettings result = *settings;
  if (audio == "jack") {
    result.system = AudioSystem::kJack;
  } else if (audio == "alsa") {
    result.system = AudioSystem::kAlsa;
  } else if (audio == "auto") {
    result.system = AudioSystem::kAuto;
  } else if (!audio.empty()) {
    *reason = "--audio must be jack, alsa or auto";
    return false;
  }
  if (deviceGiven) result.device = device;
  if (sampleRate >= 0) result.sampleRate = sampleRate;
  if (bufferFrames >= 0) result.bufferFrames = bufferFrames;
  // Only a lone "all" empties the list; beside other names it is taken as a port name.
  if (midiInputs.size() == 1 && midiInputs.front() == "all") {
    result.midiInputs.clear();
  } else if (!midiInputs.empty()) {
    result.midiInputs = midiInputs;
  }
  result.connect = !noConnect;
  *settings = result;
  return true;
}

}  // namespace zelk::standalone
