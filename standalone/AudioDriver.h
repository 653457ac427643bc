#pragma once

#include <string>

#include "plug/IMidiEvent.h"
#include "standalone/AudioSettings.h"

namespace zelk::standalone {

// What an audio back end plays: the period's MIDI events, then its sound, on the back end's
// real-time thread. Prepare is called before the first period and when the period changes,
// never while a period is being rendered.
class AudioClient {
public:
  virtual ~AudioClient() = default;
  virtual void Prepare(double sampleRate, int maxFrames) = 0;
  virtual void Process(const platform::IMidiEvent* events, int count, float* left, float* right,
                       int frames) = 0;
};

// One system audio interface with its MIDI input, running an AudioClient.
class AudioDriver {
public:
  // MIDI events a back end gathers for one period; more in one period are dropped.
  static constexpr int kMaxEventsPerPeriod = 1024;

  virtual ~AudioDriver() = default;
  // Opens the device and starts the client. An empty text, or one line saying what is missing
  // ("no JACK server is running").
  virtual std::string Start(const AudioSettings& settings, AudioClient& client) = 0;
  virtual void Stop() = 0;
  // Set, from any thread, once the device or server has gone away mid-play; says what
  // happened. Thread-safe.
  virtual std::string Failure() const = 0;
  // Warnings of the start (a MIDI port that is gone, a rate the server does not run at).
  virtual std::string Notes() const = 0;
  virtual double SampleRate() const = 0;
  virtual int BufferFrames() const = 0;
  virtual const char* Name() const = 0;
};

}  // namespace zelk::standalone
