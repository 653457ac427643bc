#pragma once

#include <atomic>
#include <ostream>
#include <string>

#include "standalone/AudioDriver.h"

// JACK's types, declared here so that its headers stay in one file.
struct _jack_client;
struct _jack_port;

namespace zelk::standalone {

// The JACK back end: a client named "zelk" with the outputs out_left and out_right and the
// MIDI input midi_in, whose events arrive sample-accurately in the process callback. It never
// starts a server; the device setting names the server to join.
class JackDriver : public AudioDriver {
public:
  JackDriver() = default;
  ~JackDriver() override;
  JackDriver(const JackDriver&) = delete;
  JackDriver& operator=(const JackDriver&) = delete;

  // True when a server (the named one, else the default) accepts a client.
  static bool ServerRuns(const std::string& serverName);
  // The server's audio playback and MIDI ports; false when no server runs.
  static bool ListDevices(const std::string& serverName, std::ostream& out);

  std::string Start(const AudioSettings& settings, AudioClient& client) override;
  void Stop() override;
  std::string Failure() const override;
  std::string Notes() const override { return mNotes; }
  double SampleRate() const override { return mSampleRate; }
  int BufferFrames() const override { return mBufferFrames; }
  const char* Name() const override { return "JACK"; }

private:
  // JACK's callbacks, which reach the members below.
  friend struct JackCallbacks;
  int ProcessPeriod(uint32_t frames);
  void ConnectPorts(const AudioSettings& settings);
  void Note(const std::string& line);

  _jack_client* mClient = nullptr;
  _jack_port* mLeft = nullptr;
  _jack_port* mRight = nullptr;
  _jack_port* mMidiIn = nullptr;
  AudioClient* mAudioClient = nullptr;
  double mSampleRate = 0;
  int mBufferFrames = 0;
  std::atomic<bool> mServerGone{false};
  std::string mNotes;
  platform::IMidiEvent mEvents[kMaxEventsPerPeriod];
};

}  // namespace zelk::standalone
