/*
 * Plays an AudioClient through an ALSA playback device. Start opens the device, lets Configure
 * negotiate format, rate and period, prepares the client with the values obtained, starts MIDI
 * input and only then launches the thread. That thread, in Run, loops over one period at a time:
 * it takes queued events, has the client render two float channels, interleaves them into the
 * device's format and writes them out. Stop undoes all this, and two atomic flags carry the stop
 * request to the thread and the loss of the device back.
 */
#include "standalone/AlsaDriver.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace zelk::standalone {

namespace {

struct FormatChoice {
  snd_pcm_format_t alsa;
  int bytes;
};
// In the order tried: the device's float if it has one, else the widest integers.
constexpr FormatChoice kFormats[] = {
    {SND_PCM_FORMAT_FLOAT_LE, 4}, {SND_PCM_FORMAT_S32_LE, 4}, {SND_PCM_FORMAT_S16_LE, 2}};

std::string AlsaError(const std::string& what, int code) {
  return what + ": " + snd_strerror(code);
}

// Installed as ALSA's error handler, it discards the library's messages; failures still reach the
// caller as return codes.
void QuietErrors(const char*, int, const char*, int, const char*, ...) {}

// Works in double because a float cannot hold 2147483647: it would round up to 2147483648 and
// overflow int32_t at full level. Samples outside -1..1 are clipped first. For 16 bits, 1.0 gives
// 32767, -1.0 gives -32767 and 0.25 gives 8192 (8191.75 rounded).
template <typename Sample>
Sample Scaled(float x, double full) {
  const double clipped = std::clamp(static_cast<double>(x), -1.0, 1.0);
  return static_cast<Sample>(std::lrint(clipped * full));
}

}  // namespace

// The thread must be joined before the members go, as destroying a joinable std::thread ends the
// program.
AlsaDriver::~AlsaDriver() { Stop(); }

void AlsaDriver::QuietLibraryErrors() { snd_lib_error_set_handler(QuietErrors); }

bool AlsaDriver::ListDevices(std::ostream& out) {
  QuietLibraryErrors();
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints) return false;
  out << "ALSA playback devices (--device NAME):\n";
  for (void** hint = hints; *hint; ++hint) {
    char* name = snd_device_name_get_hint(*hint, "NAME");
    char* description = snd_device_name_get_hint(*hint, "DESC");
    char* direction = snd_device_name_get_hint(*hint, "IOID");
    // A hint without IOID serves both directions, so a null direction counts as playback too.
    if (name && (!direction || std::strcmp(direction, "Output") == 0)) {
      std::string text = description ? description : "";
      std::replace(text.begin(), text.end(), '\n', ' ');
      out << "  " << name << (text.empty() ? "" : "  " + text) << '\n';
    }
    // The hint strings are allocated for the caller; free accepts the null ones.
    std::free(name);
    std::free(description);
    std::free(direction);
  }
  snd_device_name_free_hint(hints);
  return true;
}

std::string AlsaDriver::Start(const AudioSettings& settings, AudioClient& client) {
  // Ends a previous run first, so that Start can be called again while playing.
  Stop();
  QuietLibraryErrors();
  mNotes.clear();
  mDeviceGone = false;
  mDevice = settings.device.empty() ? kDefaultDevice : settings.device;
  int code = snd_pcm_open(&mPcm, mDevice.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
  if (code < 0) {
    // Keeps Stop from closing a handle that was never opened.
    mPcm = nullptr;
    return AlsaError("cannot open the ALSA device '" + mDevice + "'", code);
  }
  const std::string failure = Configure(settings);
  if (!failure.empty()) {
    Stop();
    return failure;
  }
  mClient = &client;
  // Must follow Configure, since the device may have settled on another rate or period than the
  // one asked for.
  client.Prepare(mSampleRate, mPeriod);
  const std::string midi = mMidi.Start(settings.midiInputs);
  // A MIDI failure is not fatal: it becomes a note and audio starts anyway.
  mNotes += midi.empty() ? mMidi.Notes() : midi + '\n';
  // Cleared before the thread exists, because the Stop call above left it set and Run would return
  // at once.
  mStop = false;
  mThread = std::thread(&AlsaDriver::Run, this);
  return {};
}

std::string AlsaDriver::Configure(const AudioSettings& settings) {
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  // Starts from everything the device can do; each call below narrows that range, so later choices
  // depend on earlier ones.
  snd_pcm_hw_params_any(mPcm, hw);
  int code = snd_pcm_hw_params_set_access(mPcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
  if (code < 0) return AlsaError("the ALSA device '" + mDevice + "' cannot be written", code);
  const FormatChoice* format = nullptr;
  for (const FormatChoice& choice : kFormats) {
    if (snd_pcm_hw_params_set_format(mPcm, hw, choice.alsa) == 0) {
      format = &choice;
      break;
    }
  }
  if (!format) return "the ALSA device '" + mDevice + "' takes no sample format Zelk writes";
  mFormat = format->alsa == SND_PCM_FORMAT_FLOAT_LE ? SampleFormat::kFloat
            : format->alsa == SND_PCM_FORMAT_S32_LE ? SampleFormat::kInt32
                                                    : SampleFormat::kInt16;
  code = snd_pcm_hw_params_set_channels(mPcm, hw, 2);
  if (code < 0) return AlsaError("the ALSA device '" + mDevice + "' cannot play stereo", code);
  unsigned rate =
      static_cast<unsigned>(settings.sampleRate != 0 ? settings.sampleRate : kDefaultRate);
  snd_pcm_hw_params_set_rate_near(mPcm, hw, &rate, nullptr);
  snd_pcm_uframes_t period = static_cast<snd_pcm_uframes_t>(
      settings.bufferFrames != 0 ? settings.bufferFrames : kDefaultPeriod);
  snd_pcm_hw_params_set_period_size_near(mPcm, hw, &period, nullptr);
  // Asks for three periods, by default 3 * 256 = 768 frames, which is 16 ms at 48000 Hz.
  snd_pcm_uframes_t buffer = period * kPeriods;
  snd_pcm_hw_params_set_buffer_size_near(mPcm, hw, &buffer);
  code = snd_pcm_hw_params(mPcm, hw);
  if (code < 0) return AlsaError("the ALSA device '" + mDevice + "' refused its settings", code);
  // Read back after the settings are committed, because the buffers and the write loop rely on the
  // period really in use.
  snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
  mSampleRate = rate;
  mPeriod = static_cast<int>(period);
  // A differing rate is noted only when one was asked for; the default gives way silently.
  if (settings.sampleRate != 0 && static_cast<int>(rate) != settings.sampleRate)
    mNotes += "the ALSA device '" + mDevice + "' runs at " + std::to_string(rate) + " Hz\n";
  if (settings.bufferFrames != 0 && mPeriod != settings.bufferFrames)
    mNotes += "the ALSA device's period is " + std::to_string(mPeriod) + " frames\n";
  mLeft.assign(static_cast<std::size_t>(mPeriod), 0.0f);
  mRight.assign(static_cast<std::size_t>(mPeriod), 0.0f);
  // Two channels of one period: 256 * 2 * 4 = 2048 bytes for a 4-byte format.
  mInterleaved.assign(
      static_cast<std::size_t>(mPeriod) * 2 * static_cast<std::size_t>(format->bytes), 0);
  return {};
}

// The order matters: the thread uses mPcm, so it is joined before the handle is closed. Each step
// tolerates having nothing to do, which lets Start, its error path and the destructor all call
// this.
void AlsaDriver::Stop() {
  mStop = true;
  if (mThread.joinable()) mThread.join();
  mMidi.Stop();
  if (mPcm) snd_pcm_close(mPcm);
  mPcm = nullptr;
}

std::string AlsaDriver::Failure() const {
  return mDeviceGone ? "the ALSA device '" + mDevice + "' went away" : std::string();
}

void AlsaDriver::Interleave(int frames) {
  switch (mFormat) {
    case SampleFormat::kFloat: {
      auto* out = reinterpret_cast<float*>(mInterleaved.data());
      for (int i = 0; i < frames; ++i) {
        out[2 * i] = mLeft[static_cast<std::size_t>(i)];
        out[2 * i + 1] = mRight[static_cast<std::size_t>(i)];
      }
      break;
    }
    case SampleFormat::kInt32: {
      auto* out = reinterpret_cast<int32_t*>(mInterleaved.data());
      for (int i = 0; i < frames; ++i) {
        out[2 * i] = Scaled<int32_t>(mLeft[static_cast<std::size_t>(i)], 2147483647.0);
        out[2 * i + 1] = Scaled<int32_t>(mRight[static_cast<std::size_t>(i)], 2147483647.0);
      }
      break;
    }
    case SampleFormat::kInt16: {
      auto* out = reinterpret_cast<int16_t*>(mInterleaved.data());
      for (int i = 0; i < frames; ++i) {
        out[2 * i] = Scaled<int16_t>(mLeft[static_cast<std::size_t>(i)], 32767.0);
        out[2 * i + 1] = Scaled<int16_t>(mRight[static_cast<std::size_t>(i)], 32767.0);
      }
      break;
    }
  }
}

// An underrun is recovered from and playing goes on; any other write error means the device
// is gone, which the program reports and stops on.
void AlsaDriver::Run() {
  sched_param priority{};
  priority.sched_priority = 70;
  // Without the privilege for real-time scheduling the call fails and the thread carries on at its
  // normal priority.
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);  // best effort
  const int frameBytes = snd_pcm_frames_to_bytes(mPcm, 1);
  // A device that takes samples without waiting (the null device) is held to the clock.
  const auto periodTime = std::chrono::duration<double>(mPeriod / mSampleRate);
  auto due = std::chrono::steady_clock::now();
  while (!mStop) {
    due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(periodTime);
    // Sleeps only when due is over two periods ahead. On a device that never blocks, the first two
    // periods pass at once and the third waits until one period after the start; a device that
    // blocks at its own rate normally paces the loop itself.
    if (due > std::chrono::steady_clock::now() + 2 * periodTime)
      std::this_thread::sleep_until(due - 2 * periodTime);
    const int count = mQueue.PopAll(mEvents, kMaxEventsPerPeriod);
    mClient->Process(mEvents, count, mLeft.data(), mRight.data(), mPeriod);
    Interleave(mPeriod);
    int done = 0;
    // A write may take only part of the period, so the loop resumes at frame done; checking mStop
    // here lets Stop break off between writes.
    while (done < mPeriod && !mStop) {
      const snd_pcm_sframes_t n = snd_pcm_writei(mPcm, mInterleaved.data() + done * frameBytes,
                                                 static_cast<snd_pcm_uframes_t>(mPeriod - done));
      if (n >= 0) {
        done += static_cast<int>(n);
      } else if (snd_pcm_recover(mPcm, static_cast<int>(n), 1) < 0) {
        mDeviceGone = true;
        return;
      }
    }
  }
}

}  // namespace zelk::standalone
