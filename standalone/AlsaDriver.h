#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "standalone/AlsaMidiInput.h"
#include "standalone/AudioDriver.h"
#include "standalone/MidiQueue.h"

// ALSA's PCM handle type, declared here so that its headers stay in one file.
struct _snd_pcm;

namespace zelk::standalone {

// The ALSA back end: a playback device (PipeWire and PulseAudio systems reach theirs through
// "default") written period by period from a real-time thread of its own, and MIDI from the
// sequencer. Events reach the instrument at the start of the period after they arrive.
class AlsaDriver : public AudioDriver {
public:
  static constexpr const char* kDefaultDevice = "default";
  static constexpr int kDefaultRate = 48000;
  static constexpr int kDefaultPeriod = 256;
  static constexpr int kPeriods = 3;

  AlsaDriver() : mMidi(mQueue) {}
  ~AlsaDriver() override;
  AlsaDriver(const AlsaDriver&) = delete;
  AlsaDriver& operator=(const AlsaDriver&) = delete;

  // ALSA prints its own complaints on standard error: the program says what failed once.
  static void QuietLibraryErrors();
  // The playback devices ALSA names; false when it names none.
  static bool ListDevices(std::ostream& out);

  std::string Start(const AudioSettings& settings, AudioClient& client) override;
  void Stop() override;
  std::string Failure() const override;
  std::string Notes() const override { return mNotes; }
  double SampleRate() const override { return mSampleRate; }
  int BufferFrames() const override { return mPeriod; }
  const char* Name() const override { return "ALSA"; }

private:
  enum class SampleFormat { kFloat, kInt32, kInt16 };

  std::string Configure(const AudioSettings& settings);
  void Run();
  void Interleave(int frames);

  _snd_pcm* mPcm = nullptr;
  std::string mDevice;
  SampleFormat mFormat = SampleFormat::kFloat;
  double mSampleRate = 0;
  int mPeriod = 0;
  AudioClient* mClient = nullptr;
  MidiQueue mQueue;
  AlsaMidiInput mMidi;
  std::string mNotes;
  std::thread mThread;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mDeviceGone{false};
  std::vector<float> mLeft;
  std::vector<float> mRight;
  std::vector<uint8_t> mInterleaved;
  platform::IMidiEvent mEvents[kMaxEventsPerPeriod];
};

}  // namespace zelk::standalone
