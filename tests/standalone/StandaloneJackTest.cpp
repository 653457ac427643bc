// zelk --no-gui on a private JACK server (the dummy driver): a MIDI client of the test plays
// notes and a program change, a second one records what Zelk plays; the notes must sound at
// their time, pitch and level, and the program change must hold when Zelk keeps its state.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "plug/PresetFile.h"
#include "synth/SynthIdentity.h"
#include "tests/standalone/JackServer.h"
#include "tests/standalone/ZelkProcess.h"

namespace zelk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 512;
// A run the server could not keep in time (an xrun, on a loaded machine) is played again.
constexpr int kTries = 4;
constexpr int kRecordFrames = kRate * 5 / 2;
// Key 81 is 440 Hz; the start-up program plays a saw an octave below the key under a pulse an
// octave above it, so its sound repeats at 220 Hz.
constexpr int kNote = 81;
constexpr double kStartupPitch = 220.0;
constexpr int kProgram = 10;

struct Scheduled {
  int frame;  // after the start of playing
  uint8_t bytes[3];
  int size;
};
// The start-up program, two notes of half a second and a program change between them.
constexpr Scheduled kScript[] = {
    {0, {0xC0, 0, 0}, 2},
    {kRate / 10, {0x90, kNote, 100}, 3},
    {kRate * 6 / 10, {0x80, kNote, 0}, 3},
    {kRate * 12 / 10, {0xC0, kProgram, 0}, 2},
    {kRate * 13 / 10, {0x90, kNote, 100}, 3},
    {kRate * 18 / 10, {0x80, kNote, 0}, 3},
};

// The test's two clients: one plays the script into Zelk, the other records Zelk's left output,
// both on the server's frame clock from the same starting frame.
class TestClients {
public:
  TestClients() {
    jack_status_t status{};
    mPlayer = jack_client_open("zelktest_player", JackNoStartServer, &status);
    mRecorder = jack_client_open("zelktest_recorder", JackNoStartServer, &status);
    if (!mPlayer || !mRecorder) return;
    mMidiOut = jack_port_register(mPlayer, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    mIn = jack_port_register(mRecorder, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    mRecording.assign(kRecordFrames, 0.0f);
    jack_set_process_callback(mPlayer, PlayThunk, this);
    jack_set_xrun_callback(mPlayer, XrunThunk, this);
    jack_set_process_callback(mRecorder, RecordThunk, this);
    jack_activate(mPlayer);
    jack_activate(mRecorder);
  }
  ~TestClients() {
    if (mPlayer) jack_client_close(mPlayer);
    if (mRecorder) jack_client_close(mRecorder);
  }
  bool Ready() const { return mMidiOut && mIn; }
  jack_client_t* Client() const { return mPlayer; }

  // The next period's start becomes frame 0 of the script and the recording.
  void Start() {
    mStarted = false;
    mRecorded = 0;
    mXruns = 0;
    std::fill(mRecording.begin(), mRecording.end(), 0.0f);
    mStartRequested = true;
  }
  bool Done() const { return mRecorded >= kRecordFrames; }
  int Xruns() const { return mXruns; }
  const std::vector<float>& Recording() const { return mRecording; }

private:
  static int PlayThunk(jack_nframes_t frames, void* self) {
    return static_cast<TestClients*>(self)->Play(frames);
  }
  static int RecordThunk(jack_nframes_t frames, void* self) {
    return static_cast<TestClients*>(self)->Record(frames);
  }
  static int XrunThunk(void* self) {
    ++static_cast<TestClients*>(self)->mXruns;
    return 0;
  }

  int Play(jack_nframes_t frames) {
    void* buffer = jack_port_get_buffer(mMidiOut, frames);
    jack_midi_clear_buffer(buffer);
    const jack_nframes_t now = jack_last_frame_time(mPlayer);
    if (mStartRequested.exchange(false)) {
      mStartFrame = now;
      mStarted = true;
    }
    if (!mStarted) return 0;
    for (const Scheduled& event : kScript) {
      const int64_t at = static_cast<int64_t>(mStartFrame.load()) + event.frame - now;
      if (at >= 0 && at < frames)
        jack_midi_event_write(buffer, static_cast<jack_nframes_t>(at), event.bytes, event.size);
    }
    return 0;
  }

  int Record(jack_nframes_t frames) {
    if (!mStarted) return 0;
    const auto* in = static_cast<const float*>(jack_port_get_buffer(mIn, frames));
    const int64_t first = static_cast<int64_t>(jack_last_frame_time(mRecorder)) - mStartFrame;
    // A period missed or repeated leaves a hole or an overlap: that run is not kept either.
    if (mRecorded > 0 && first != mRecorded) ++mXruns;
    for (jack_nframes_t i = 0; i < frames; ++i) {
      const int64_t at = first + i;
      if (at >= 0 && at < kRecordFrames) mRecording[static_cast<std::size_t>(at)] = in[i];
    }
    if (first + frames > mRecorded) mRecorded = static_cast<int>(first + frames);
    return 0;
  }

  jack_client_t* mPlayer = nullptr;
  jack_client_t* mRecorder = nullptr;
  jack_port_t* mMidiOut = nullptr;
  jack_port_t* mIn = nullptr;
  std::vector<float> mRecording;
  std::atomic<bool> mStartRequested{false};
  std::atomic<bool> mStarted{false};
  std::atomic<jack_nframes_t> mStartFrame{0};
  std::atomic<int> mRecorded{0};
  std::atomic<int> mXruns{0};
};

double RmsDecibels(const std::vector<float>& x, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return 10 * std::log10(sum / (to - from) + 1e-30);
}

// The period: the first peak of the normalised autocorrelation (lags for 100 to 2000 Hz) that
// comes close to the strongest. Two and three periods correlate about as well as one, and which
// of them is strongest by a hair depends on the oscillators' random phases and drift.
double PitchHz(const std::vector<float>& x, int from, int to) {
  const int shortest = kRate / 2000, longest = kRate / 100;
  std::vector<double> r(longest + 2, 0.0);
  double best = 0;
  for (int lag = shortest; lag <= longest + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (int i = from; i + lag < to; ++i) {
      xy += static_cast<double>(x[i]) * x[i + lag];
      xx += static_cast<double>(x[i]) * x[i];
      yy += static_cast<double>(x[i + lag]) * x[i + lag];
    }
    r[lag] = xy / std::sqrt(xx * yy + 1e-30);
    if (lag <= longest) best = std::max(best, r[lag]);
  }
  if (best <= 0) return 0;
  for (int lag = shortest; lag <= longest; ++lag) {
    if (r[lag] < best - 0.05) continue;
    while (lag < longest && r[lag + 1] > r[lag]) ++lag;
    return static_cast<double>(kRate) / lag;
  }
  return 0;
}

int FirstAbove(const std::vector<float>& x, int from, double level) {
  for (int i = from; i < static_cast<int>(x.size()); ++i) {
    if (std::fabs(x[i]) > level) return i;
  }
  return -1;
}

TEST(StandaloneJack, PlaysNotesAndTakesAProgramChange) {
  JackServer server(kRate, kPeriod);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  char config[] = "/tmp/zelk_standalone_jack_XXXXXX";
  ASSERT_NE(mkdtemp(config), nullptr);
  ZelkProcess zelk({"--no-gui"}, {"XDG_CONFIG_HOME=" + std::string(config),
                                  "JACK_DEFAULT_SERVER=" + server.Name()});
  ASSERT_TRUE(zelk.WaitForOutput("playing through JACK at 48000 Hz", 20s)) << zelk.Err();

  TestClients clients;
  ASSERT_TRUE(clients.Ready());
  jack_client_t* client = clients.Client();
  // Zelk joined the system playback by itself.
  jack_port_t* left = jack_port_by_name(client, "zelk:out_left");
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(jack_port_connected_to(left, "system:playback_1"));
  EXPECT_TRUE(
      jack_port_connected_to(jack_port_by_name(client, "zelk:out_right"), "system:playback_2"));
  ASSERT_EQ(jack_connect(client, "zelktest_player:midi_out", "zelk:midi_in"), 0);
  ASSERT_EQ(jack_connect(client, "zelk:out_left", "zelktest_recorder:in"), 0);
  std::this_thread::sleep_for(100ms);
  bool kept = false;
  for (int attempt = 0; attempt < kTries && !kept; ++attempt) {
    clients.Start();
    for (int i = 0; i < 600 && !clients.Done(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(clients.Done());
    kept = clients.Xruns() == 0;
  }
  if (!kept) GTEST_SKIP() << "the JACK server missed its deadlines in every try (a loaded machine)";
  const std::vector<float>& x = clients.Recording();

  const int noteOn = kScript[1].frame;
  EXPECT_LT(RmsDecibels(x, 0, noteOn), -100) << "silence before the first note";
  const int onset = FirstAbove(x, 0, 1e-3);
  EXPECT_GE(onset, noteOn);
  EXPECT_LT(onset, noteOn + kRate / 100) << "the note sounds within 10 ms of its event";
  const int held = noteOn + kRate / 10;
  EXPECT_NEAR(PitchHz(x, held, held + kRate / 4), kStartupPitch, kStartupPitch * 0.01);
  // Its filter opens over seconds from a low cutoff, and the drifting oscillators start at
  // random phases: quiet at first, by some 10 dB more or less, but far above the silence.
  const double level = RmsDecibels(x, held, held + kRate / 4);
  EXPECT_GT(level, -50);
  EXPECT_LT(level, 0);
  const int second = kScript[4].frame;
  EXPECT_GT(RmsDecibels(x, second + kRate / 10, second + kRate * 35 / 100), -40)
      << "the note after the program change sounds";

  zelk.Signal(SIGTERM);
  EXPECT_EQ(zelk.Wait(10s), 128 + SIGTERM) << zelk.Err();
  zelk::plug::PresetFile bank;
  ASSERT_EQ(zelk::plug::PresetFile::Load(std::string(config) + "/zelk/bank.fxb",
                                         zelk::synth::kUniqueID, &bank),
            zelk::plug::PresetFile::Error::kNone);
  EXPECT_EQ(bank.currentProgram, kProgram);
  fs::remove_all(config);
}

}  // namespace

namespace {

// The server going away mid-play ends zelk with a line that says so and status 1, the state
// kept first.
TEST(StandaloneJack, AServerThatGoesAwayEndsItWithItsStateKept) {
  JackServer server(kRate, kPeriod);
  if (!server.Running()) GTEST_SKIP() << server.Problem();
  char config[] = "/tmp/zelk_standalone_jack_XXXXXX";
  ASSERT_NE(mkdtemp(config), nullptr);
  ZelkProcess zelk({"--no-gui", "--no-connect"}, {"XDG_CONFIG_HOME=" + std::string(config),
                                                  "JACK_DEFAULT_SERVER=" + server.Name()});
  ASSERT_TRUE(zelk.WaitForOutput("playing through JACK", 20s)) << zelk.Err();
  server.Stop();
  EXPECT_EQ(zelk.Wait(10s), 1);
  EXPECT_NE(zelk.Err().find("zelk: the JACK server went away; the sound stopped\n"),
            std::string::npos)
      << zelk.Err();
  EXPECT_TRUE(fs::exists(std::string(config) + "/zelk/bank.fxb"));
  fs::remove_all(config);
}

}  // namespace

}  // namespace zelk
