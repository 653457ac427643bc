#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "standalone/MidiQueue.h"

// The ALSA sequencer's handle type, declared here so that its headers stay in one file.
struct _snd_seq;
struct snd_seq_event;

namespace zelk::standalone {

// MIDI from the ALSA sequencer: a port "Zelk:midi_in" connected to the chosen ports, or to
// every hardware input (and to each one plugged in later), read on a thread of its own into
// the queue the audio thread empties.
class AlsaMidiInput {
public:
  explicit AlsaMidiInput(MidiQueue& queue) : mQueue(queue) {}
  ~AlsaMidiInput();
  AlsaMidiInput(const AlsaMidiInput&) = delete;
  AlsaMidiInput& operator=(const AlsaMidiInput&) = delete;

  // The readable ports; false when there is no sequencer.
  static bool ListPorts(std::ostream& out);

  // An empty text, or why there is no MIDI input. Ports that are not there are noted.
  std::string Start(const std::vector<std::string>& ports);
  void Stop();
  std::string Notes() const { return mNotes; }

private:
  void Run();
  void ConnectHardware();
  void HandleAnnouncement(const snd_seq_event& event);

  MidiQueue& mQueue;
  _snd_seq* mSeq = nullptr;
  int mPort = -1;
  bool mAllHardware = false;
  std::string mNotes;
  std::thread mThread;
  int mWake[2] = {-1, -1};
};

}  // namespace zelk::standalone
