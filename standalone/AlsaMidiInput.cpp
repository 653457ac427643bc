/*
 * Carries MIDI from other ALSA sequencer clients into mQueue. Start opens the sequencer, makes the
 * port and a wake pipe, subscribes to the sources and last of all starts the thread. Run then
 * polls the sequencer and the pipe together, hands announcements to HandleAnnouncement and queues
 * the channel messages. Stop writes to the pipe, joins the thread and only then closes what the
 * thread was using. The thread reads mSeq, mPort and mAllHardware without a lock, so they must not
 * change while it runs.
 */
#include "standalone/AlsaMidiInput.h"

#include "standalone/AlsaDriver.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

using zelk::platform::IMidiEvent;

namespace zelk::standalone {

namespace {

constexpr unsigned kReadable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

// A port another program can play into us from: readable, subscribable, not the system's own
// ports and not the sequencer's internal clients.
bool IsInput(snd_seq_port_info_t* port) {
  // Comparing with the whole mask demands both bits; a test for nonzero would accept a port that
  // has just one.
  return (snd_seq_port_info_get_capability(port) & kReadable) == kReadable &&
         (snd_seq_port_info_get_capability(port) & SND_SEQ_PORT_CAP_NO_EXPORT) == 0 &&
         snd_seq_port_info_get_client(port) != SND_SEQ_CLIENT_SYSTEM;
}

bool IsHardware(snd_seq_port_info_t* port) {
  return (snd_seq_port_info_get_type(port) & SND_SEQ_PORT_TYPE_HARDWARE) != 0;
}

// Calls visit for every port of every client but our own.
template <typename Visit>
void ForEachPort(snd_seq_t* seq, Visit visit) {
  snd_seq_client_info_t* client = nullptr;
  snd_seq_port_info_t* port = nullptr;
  // Both infos live on this function's stack and are overwritten for each port, so visit must not
  // keep the pointers.
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  const int self = snd_seq_client_id(seq);
  // Each query looks for the next id above the stored one and writes it back, so -1 starts before
  // the first client.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    const int id = snd_seq_client_info_get_client(client);
    if (id == self) continue;
    snd_seq_port_info_set_client(port, id);
    // Starts the port search afresh; a number left from the last client would hide this client's
    // lower ports.
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) visit(client, port);
  }
}

}  // namespace

// Destroying a std::thread that is still joinable would end the program.
AlsaMidiInput::~AlsaMidiInput() { Stop(); }

bool AlsaMidiInput::ListPorts(std::ostream& out) {
  AlsaDriver::QuietLibraryErrors();
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, 0) < 0) return false;
  out << "ALSA MIDI inputs (--midi-in CLIENT:PORT):\n";
  ForEachPort(seq, [&](snd_seq_client_info_t* client, snd_seq_port_info_t* port) {
    if (!IsInput(port)) return;
    char address[32];
    std::snprintf(address, sizeof address, "%d:%d", snd_seq_port_info_get_client(port),
                  snd_seq_port_info_get_port(port));
    out << "  " << address << "  " << snd_seq_client_info_get_name(client) << ": "
        << snd_seq_port_info_get_name(port) << (IsHardware(port) ? " (hardware)" : "") << '\n';
  });
  snd_seq_close(seq);
  return true;
}

std::string AlsaMidiInput::Start(const std::vector<std::string>& ports) {
  Stop();
  AlsaDriver::QuietLibraryErrors();
  mNotes.clear();
  // Non-blocking, because Run reads until nothing is left; a blocking read would wait there and
  // miss the wake pipe.
  if (snd_seq_open(&mSeq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
    mSeq = nullptr;
    return "there is no ALSA sequencer: MIDI input is off";
  }
  snd_seq_set_client_name(mSeq, "Zelk");
  // The capabilities are seen from the other side: others may write into this port, which makes it
  // our input.
  mPort = snd_seq_create_simple_port(
      mSeq, "midi_in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  // When the port is refused no pipe is made, and mWake keeps its -1 values, which Stop skips.
  if (mPort < 0 || pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0) {
    Stop();
    return "the ALSA sequencer refused Zelk's MIDI port";
  }
  // Ports that come and go are announced by the system client.
  snd_seq_connect_from(mSeq, mPort, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
  mAllHardware = ports.empty();
  for (const std::string& name : ports) {
    snd_seq_addr_t address{};
    // A name that fails is noted and the loop goes on, so one unplugged device does not cost the
    // others.
    if (snd_seq_parse_address(mSeq, &address, name.c_str()) < 0 ||
        snd_seq_connect_from(mSeq, mPort, address.client, address.port) < 0) {
      mNotes += "the MIDI port '" + name + "' is not there; it stays unconnected\n";
    }
  }
  if (mAllHardware) ConnectHardware();
  mThread = std::thread(&AlsaMidiInput::Run, this);
  return {};
}

void AlsaMidiInput::ConnectHardware() {
  ForEachPort(mSeq, [&](snd_seq_client_info_t*, snd_seq_port_info_t* port) {
    // This also runs for each port that appears later, so it meets sources already connected; ALSA
    // refuses the duplicate subscription, and the result is ignored.
    if (IsInput(port) && IsHardware(port)) {
      snd_seq_connect_from(mSeq, mPort, snd_seq_port_info_get_client(port),
                           snd_seq_port_info_get_port(port));
    }
  });
}

// Also cleans up after a Start that failed halfway, and may be called twice: each handle is
// checked and then reset.
void AlsaMidiInput::Stop() {
  if (mThread.joinable()) {
    const char wake = 1;
    if (write(mWake[1], &wake, 1) < 0) {
      // The pipe cannot be full or closed here; the thread still sees the stop on its next poll.
    }
    mThread.join();
  }
  for (int& fd : mWake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (mSeq) snd_seq_close(mSeq);
  mSeq = nullptr;
  mPort = -1;
}

// A port plugged in is connected when every hardware input is; a connection to our port that
// ends (its device unplugged, or cut by another program) is reported.
void AlsaMidiInput::HandleAnnouncement(const snd_seq_event_t& event) {
  if (event.type == SND_SEQ_EVENT_PORT_START && mAllHardware) {
    ConnectHardware();
  } else if (event.type == SND_SEQ_EVENT_PORT_UNSUBSCRIBED &&
             event.data.connect.dest.client == snd_seq_client_id(mSeq) &&
             event.data.connect.dest.port == mPort) {
    // The sender of the ended connection is the device; event.source would name the system client.
    const snd_seq_addr_t& from = event.data.connect.sender;
    std::cerr << "zelk: the MIDI input " << static_cast<int>(from.client) << ':'
              << static_cast<int>(from.port) << " went away\n";
  }
}

void AlsaMidiInput::Run() {
  snd_midi_event_t* decoder = nullptr;
  if (snd_midi_event_new(16, &decoder) < 0) return;
  // Makes the decoder write the status byte every time. With running status, a second note-on
  // would begin with a data byte and be dropped below.
  snd_midi_event_no_status(decoder, 1);
  const int count = snd_seq_poll_descriptors_count(mSeq, POLLIN);
  // One slot more than the sequencer asks for; the last one watches the wake pipe.
  std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
  snd_seq_poll_descriptors(mSeq, fds.data(), static_cast<unsigned>(count), POLLIN);
  fds.back() = pollfd{mWake[0], POLLIN, 0};
  while (poll(fds.data(), fds.size(), -1) >= 0 || errno == EINTR) {
    if (fds.back().revents != 0) break;
    snd_seq_event_t* event = nullptr;
    // Reads until empty: the library may hold several events from one read, and those would not
    // make poll return.
    while (snd_seq_event_input(mSeq, &event) >= 0 && event) {
      if (event->source.client == SND_SEQ_CLIENT_SYSTEM) {
        HandleAnnouncement(*event);
        continue;
      }
      unsigned char bytes[16];
      const long n = snd_midi_event_decode(decoder, bytes, sizeof bytes, event);
      // Keeps one to three bytes with a status from 0x80 to 0xEF. The note-on 90 3C 64 passes, the
      // clock F8 does not, and events without a MIDI form give a negative n.
      if (n < 1 || n > 3 || bytes[0] < 0x80 || bytes[0] >= 0xF0) continue;
      IMidiEvent message;
      message.status = bytes[0];
      // A program change C0 05 has n = 2, so data2 becomes 0 instead of an unset byte.
      message.data1 = n > 1 ? bytes[1] : 0;
      message.data2 = n > 2 ? bytes[2] : 0;
      mQueue.Push(message);
    }
  }
  snd_midi_event_free(decoder);
}

}  // namespace zelk::standalone
