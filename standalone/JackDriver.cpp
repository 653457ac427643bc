/*
 * Plays an AudioClient through a running JACK server. Start joins the server, registers the ports,
 * prepares the client, sets the callbacks, activates and only then connects; a failure after
 * joining goes through Stop. Once active, JACK calls JackCallbacks on threads of its own, and
 * these find the driver through the self pointer. ProcessPeriod turns the period's MIDI into
 * mEvents and lets the client render straight into the port buffers. Shutdown only sets the atomic
 * mServerGone, from which Failure makes its text.
 */
#include "standalone/JackDriver.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <cstdio>

using zelk::platform::IMidiEvent;

namespace zelk::standalone {

namespace {

// A wish, not a guarantee: without JackUseExactName the server may alter it when another client
// already has the name.
constexpr const char* kClientName = "zelk";

// Opens a client without starting a server; null when none runs.
jack_client_t* OpenClient(const std::string& serverName, jack_status_t* status) {
  // JackServerName tells jack_client_open that a name follows as an extra argument; without that
  // bit the argument is not read.
  int options = JackNoStartServer;
  if (!serverName.empty()) options |= JackServerName;
  return jack_client_open(kClientName, static_cast<jack_options_t>(options), status,
                          serverName.c_str());
}

// JACK prints its own complaints (no server, ...) on standard error: the program says it once.
void QuietErrors(const char*) {}

// The ports of a type and direction, as a list JACK allocated.
class PortList {
public:
  // jack_get_ports gives null when nothing matches, which Count treats as an empty list.
  PortList(jack_client_t* client, const char* type, unsigned long flags)
      : mNames(jack_get_ports(client, nullptr, type, flags)) {}
  ~PortList() { jack_free(mNames); }
  // A copy would free the same list twice.
  PortList(const PortList&) = delete;
  PortList& operator=(const PortList&) = delete;
  int Count() const {
    int n = 0;
    while (mNames && mNames[n]) ++n;
    return n;
  }
  // Valid for i below Count(); an empty list may have no array at all.
  const char* operator[](int i) const { return mNames[i]; }

private:
  const char** mNames;
};

}  // namespace

// JACK takes plain functions and one untyped pointer, which Start sets to the driver. As a friend,
// this struct can reach the driver's private members.
struct JackCallbacks {
  static int Process(jack_nframes_t frames, void* self) {
    return static_cast<JackDriver*>(self)->ProcessPeriod(frames);
  }
  // JACK stops processing while the period changes.
  static int BufferSize(jack_nframes_t frames, void* self) {
    auto* driver = static_cast<JackDriver*>(self);
    driver->mBufferFrames = static_cast<int>(frames);
    driver->mAudioClient->Prepare(driver->mSampleRate, static_cast<int>(frames));
    return 0;
  }
  // Leaves mClient alone: closing it belongs to Stop, outside JACK's callback.
  static void Shutdown(jack_status_t, const char*, void* self) {
    static_cast<JackDriver*>(self)->mServerGone = true;
  }
  // On JACK's notification thread: a MIDI source that leaves (unplugged, or disconnected by
  // another program) is reported.
  static void Connection(jack_port_id_t a, jack_port_id_t b, int connected, void* self) {
    auto* driver = static_cast<JackDriver*>(self);
    if (connected || !driver->mClient) return;
    // In a connection a is the source and b the destination, so b is the one compared with our
    // input.
    jack_port_t* from = jack_port_by_id(driver->mClient, a);
    if (jack_port_by_id(driver->mClient, b) != driver->mMidiIn || !from) return;
    std::fprintf(stderr, "zelk: the MIDI input %s went away\n", jack_port_name(from));
  }
};

// The callbacks hold a pointer to this object, so the client must be closed before the members go.
JackDriver::~JackDriver() { Stop(); }

// Finds out by trying: it joins as a client and leaves at once.
bool JackDriver::ServerRuns(const std::string& serverName) {
  jack_set_error_function(QuietErrors);
  jack_status_t status{};
  jack_client_t* client = OpenClient(serverName, &status);
  if (!client) return false;
  jack_client_close(client);
  return true;
}

bool JackDriver::ListDevices(const std::string& serverName, std::ostream& out) {
  jack_set_error_function(QuietErrors);
  jack_status_t status{};
  jack_client_t* client = OpenClient(serverName, &status);
  if (!client) return false;
  out << "JACK server" << (serverName.empty() ? "" : " '" + serverName + "'") << ", "
      << jack_get_sample_rate(client) << " Hz, " << jack_get_buffer_size(client) << " frames\n";
  // Directions are the port's own: a playback port is an input because it takes sound in, and a
  // MIDI source is an output. A port must have all the flags of its group.
  const struct {
    const char* heading;
    const char* type;
    unsigned long flags;
  } groups[] = {
      {"  playback:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput | JackPortIsPhysical},
      {"  MIDI inputs (--midi-in):", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput},
  };
  for (const auto& group : groups) {
    out << group.heading << '\n';
    const PortList ports(client, group.type, group.flags);
    for (int i = 0; i < ports.Count(); ++i) out << "    " << ports[i] << '\n';
  }
  jack_client_close(client);
  return true;
}

std::string JackDriver::Start(const AudioSettings& settings, AudioClient& client) {
  Stop();
  jack_set_error_function(QuietErrors);
  mNotes.clear();
  // A flag left from an earlier server would otherwise be reported as a failure of this one.
  mServerGone = false;
  jack_status_t status{};
  mClient = OpenClient(settings.device, &status);
  if (!mClient) {
    return settings.device.empty() ? "no JACK server is running"
                                   : "no JACK server named '" + settings.device + "' is running";
  }
  mLeft = jack_port_register(mClient, "out_left", JACK_DEFAULT_AUDIO_TYPE,
                             JackPortIsOutput | JackPortIsTerminal, 0);
  mRight = jack_port_register(mClient, "out_right", JACK_DEFAULT_AUDIO_TYPE,
                              JackPortIsOutput | JackPortIsTerminal, 0);
  mMidiIn = jack_port_register(mClient, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  if (!mLeft || !mRight || !mMidiIn) {
    Stop();
    return "the JACK server refused Zelk's ports";
  }
  mSampleRate = jack_get_sample_rate(mClient);
  mBufferFrames = static_cast<int>(jack_get_buffer_size(mClient));
  // The server decides the rate and the period. Asking for 44100 on a server at 48000 gives a note
  // and plays at 48000; 0 asks for nothing.
  if (settings.sampleRate != 0 && settings.sampleRate != static_cast<int>(mSampleRate))
    Note("the JACK server runs at " + std::to_string(static_cast<int>(mSampleRate)) + " Hz");
  if (settings.bufferFrames != 0 && settings.bufferFrames != mBufferFrames)
    Note("the JACK server's period is " + std::to_string(mBufferFrames) + " frames");
  // The client must be known and prepared before jack_activate, since the callbacks use it from
  // their first call.
  mAudioClient = &client;
  client.Prepare(mSampleRate, mBufferFrames);
  jack_set_process_callback(mClient, JackCallbacks::Process, this);
  jack_set_buffer_size_callback(mClient, JackCallbacks::BufferSize, this);
  jack_on_info_shutdown(mClient, JackCallbacks::Shutdown, this);
  jack_set_port_connect_callback(mClient, JackCallbacks::Connection, this);
  if (jack_activate(mClient) != 0) {
    Stop();
    return "the JACK server would not run Zelk";
  }
  // JACK connects only the ports of an active client, so this has to follow the activation.
  ConnectPorts(settings);
  return {};
}

void JackDriver::ConnectPorts(const AudioSettings& settings) {
  if (settings.connect) {
    const PortList playback(mClient, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput | JackPortIsPhysical);
    if (playback.Count() == 0) Note("the JACK server has no playback ports to connect to");
    if (playback.Count() > 0) {
      jack_connect(mClient, jack_port_name(mLeft), playback[0]);
      // With a single playback port both sides go to it; with more, the first two are used.
      jack_connect(mClient, jack_port_name(mRight), playback[playback.Count() > 1 ? 1 : 0]);
    }
  }
  const char* midiIn = jack_port_name(mMidiIn);
  // Ports given by name are connected even when settings.connect is false; that switch rules only
  // the automatic connections.
  if (!settings.midiInputs.empty()) {
    for (const std::string& name : settings.midiInputs) {
      jack_port_t* port = jack_port_by_name(mClient, name.c_str());
      if (!port || !(jack_port_flags(port) & JackPortIsOutput) ||
          jack_connect(mClient, name.c_str(), midiIn) != 0) {
        Note("the MIDI port '" + name + "' is not there; it stays unconnected");
      }
    }
  } else if (settings.connect) {
    const PortList hardware(mClient, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput | JackPortIsPhysical);
    for (int i = 0; i < hardware.Count(); ++i) jack_connect(mClient, hardware[i], midiIn);
  }
}

void JackDriver::Stop() {
  if (!mClient) return;
  // Closing also ends the callbacks and removes the ports, so the port pointers are merely
  // cleared. Notes and the failure flag stay readable until the next Start.
  jack_client_close(mClient);
  mClient = nullptr;
  mLeft = mRight = mMidiIn = nullptr;
}

std::string JackDriver::Failure() const {
  return mServerGone ? "the JACK server went away" : std::string();
}

void JackDriver::Note(const std::string& line) { mNotes += line + '\n'; }

// Channel messages of up to three bytes reach the instrument; system messages do not.
int JackDriver::ProcessPeriod(uint32_t frames) {
  // Port buffers hold for this period only, so they are fetched anew each time.
  void* midi = jack_port_get_buffer(mMidiIn, frames);
  const uint32_t available = jack_midi_get_event_count(midi);
  int count = 0;
  // The limit applies to count, not i, so skipped events take no room in mEvents.
  for (uint32_t i = 0; i < available && count < kMaxEventsPerPeriod; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, midi, i) != 0 || event.size == 0 || event.size > 3) continue;
    if (event.buffer[0] < 0x80 || event.buffer[0] >= 0xF0) continue;
    IMidiEvent& message = mEvents[count++];
    // JACK gives the time in frames from the start of this period, which keeps each event at its
    // exact place in the sound.
    message.offset = static_cast<int32_t>(event.time);
    message.status = event.buffer[0];
    message.data1 = event.size > 1 ? event.buffer[1] : 0;
    message.data2 = event.size > 2 ? event.buffer[2] : 0;
  }
  auto* left = static_cast<float*>(jack_port_get_buffer(mLeft, frames));
  auto* right = static_cast<float*>(jack_port_get_buffer(mRight, frames));
  mAudioClient->Process(mEvents, count, left, right, static_cast<int>(frames));
  // Zero tells JACK to go on; another value would take the client out of processing.
  return 0;
}

}  // namespace zelk::standalone
