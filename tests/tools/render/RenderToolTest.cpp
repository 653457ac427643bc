/*
 * Runs the zelk-render program as a process of its own through ToolRun, then checks its exit
 * status, its printed text and the files it leaves. Most inputs are small MIDI files built on the
 * spot and played through the probe plug-in, whose output is a constant level per note, so
 * expected frames and levels can be worked out by hand and compared with what AudioFile reads
 * back. The failure and signal tests compare folder listings instead, to show that a run that ends
 * early leaves no output or temporary file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/render/AudioFile.h"
#include "tests/support/MidiFileBuilder.h"
#include "tests/support/ToolRun.h"

namespace zelk {

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000;

// Every test works in a folder of its own.
class RenderTool : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelk_render_test_XXXXXX";
    // mkdtemp writes the final name into pattern, which is why that is a writable array and why
    // mDir is set only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
  }
  void TearDown() override { fs::remove_all(mDir); }
  std::string Path(const std::string& name) const { return (mDir / name).string(); }

  fs::path mDir;
};

// 96 ticks a quarter at 120 BPM, then 90 BPM from tick 384 (2 s). The notes, in the second
// track with running status, sit off every block boundary.
struct TestSong {
  struct Note {
    int64_t tick, length;
    uint8_t key, velocity;
  };
  // The notes never overlap, so each one starts from silence and gives an onset of its own. At 48
  // kHz a tick is 250 frames before tick 384 and 333.3 after it: the onsets fall on frames 7250,
  // 37500, 101333 and 134667.
  static constexpr Note kNotes[] = {
      {29, 48, 60, 127}, {150, 40, 64, 100}, {400, 60, 67, 80}, {500, 30, 72, 127}};

  // Both branches give 2 s at tick 384, so time has no jump where the tempo changes.
  static double Seconds(int64_t tick) {
    return tick < 384 ? tick / 96.0 * 0.5 : 2 + (tick - 384) / 96.0 * (60.0 / 90);
  }
  // Rounds to the nearest frame: at 44100 Hz tick 29 is 6660.94 and becomes 6661.
  static int64_t Frame(int64_t tick, double rate = kRate) {
    return std::llround(Seconds(tick) * rate);
  }
  static std::vector<int64_t> Onsets(double rate = kRate) {
    std::vector<int64_t> frames;
    for (const Note& note : kNotes) frames.push_back(Frame(note.tick, rate));
    return frames;
  }
  // Tick 530 is the end of the last note, 500 + 30; it has to follow any change to kNotes.
  static int64_t EndFrame(double rate = kRate) { return Frame(530, rate); }

  static void Write(const std::string& path) {
    // In a format 1 file the tempo changes of the first track apply to the notes of the second, so
    // right onsets also show that the tracks were merged in time.
    MidiFileBuilder file(1, 96);
    file.Track();
    file.Tempo(0, 120);
    file.Meter(0, 4, 2);
    file.Tempo(384, 90);
    file.Track();
    file.SetRunningStatus(true);
    for (const Note& note : kNotes) file.Note(note.tick, note.length, note.key, note.velocity);
    file.Write(path);
  }
};

struct Summary {
  std::string file;
  double seconds = 0, peakDb = 0, rmsDb = 0, lufs = 0, truePeakDb = 0, realtime = 0;
  int rate = 0, channels = 0;
};

// Takes the whole output, not a part of it: an extra line or a missing field returns false and
// leaves s untouched. The LRA, group 8, must be present but is not kept, which is why the true
// peak is group 9.
bool ParseSummary(const std::string& out, Summary& s) {
  static const std::regex line(
      R"(^(.+): ([0-9.]+) s, ([0-9]+) Hz, ([0-9]+) channels, peak (-?[0-9.]+|-inf) dBFS, )"
      R"(RMS (-?[0-9.]+|-inf) dBFS, (-?[0-9.]+|-inf) LUFS, LRA ([0-9.]+) LU, )"
      R"(true peak (-?[0-9.]+|-inf) dBTP, ([0-9.]+)x realtime\n$)");
  std::smatch m;
  if (!std::regex_match(out, m, line)) return false;
  s.file = m[1];
  s.seconds = std::stod(m[2]);
  s.rate = std::stoi(m[3]);
  s.channels = std::stoi(m[4]);
  s.peakDb = m[5] == "-inf" ? -INFINITY : std::stod(m[5]);
  s.rmsDb = m[6] == "-inf" ? -INFINITY : std::stod(m[6]);
  s.lufs = m[7] == "-inf" ? -INFINITY : std::stod(m[7]);
  s.truePeakDb = m[9] == "-inf" ? -INFINITY : std::stod(m[9]);
  s.realtime = std::stod(m[10]);
  return true;
}

// Full scale is 0 dB: 0.5 gives -6.02, 2.0 gives 6.02 and 0 gives minus infinity.
double Db(double level) { return 20 * std::log10(level); }

// The names in a folder, hidden ones included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order; sorting lets two listings be compared.
  std::sort(names.begin(), names.end());
  return names;
}

// Waits until a temporary (hidden) file in the folder holds more than bytes; false when none
// does within 20 s.
bool WaitForTempFile(const fs::path& folder, std::uintmax_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::error_code gone;
      // The file may be renamed or removed between listing it and asking its size. file_size then
      // sets gone and returns the largest possible value, which would pass the size test, so gone
      // is checked after it.
      if (entry.path().filename().string()[0] == '.' && entry.file_size(gone) > bytes && !gone)
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// 3000 s of one held note at 8 kHz and a block of one frame: seconds of work, stopped long
// before its end.
std::vector<std::string> LongRender(const std::string& midi, const std::string& out) {
  MidiFileBuilder song(0, 96);
  // Without a tempo event MIDI runs at 120 BPM, here 192 ticks a second, so 576000 ticks are 3000
  // s. That stays under the 3600 s limit, which would refuse the file, and makes 24 million
  // blocks.
  song.Note(0, 96 * 2 * 3000, 60, 100);
  song.Write(midi);
  // Asks for audio, plot and chunk together, so an interrupted run has three outputs to account
  // for. The MIDI file is given its own path and can stay outside the output folder.
  return {midi,
          "--plugin",
          PROBE_PLUGIN_PATH,
          "--rate",
          "8000",
          "--block",
          "1",
          "-o",
          out + "/song.wav",
          "--plot",
          out + "/song.png",
          "--save-chunk",
          out + "/song.chunk"};
}

// The summary line tells what the file holds.
void ExpectSummaryMatches(const std::string& out, const std::string& path) {
  Summary summary;
  // Ends only this helper; the calling test goes on.
  ASSERT_TRUE(ParseSummary(out, summary)) << out;
  const AudioFile file = AudioFile::Read(path);
  EXPECT_EQ(summary.file, path);
  EXPECT_EQ(summary.rate, file.sampleRate);
  EXPECT_EQ(summary.channels, file.channels);
  // The tolerances leave room for rounding in the printed text: three decimals are off by at most
  // 0.0005 s, two by at most 0.005 dB.
  EXPECT_NEAR(summary.seconds, static_cast<double>(file.Frames()) / file.sampleRate, 0.0005);
  EXPECT_NEAR(summary.peakDb, Db(file.Peak()), 0.006);
  EXPECT_NEAR(summary.rmsDb, Db(file.Rms()), 0.006);
  // Between the samples the level can only be higher; the loudness of a sound is finite.
  EXPECT_GE(summary.truePeakDb, summary.peakDb - 0.01);
  // A silent file has no finite loudness to check.
  if (file.Peak() > 0) {
    EXPECT_GT(summary.lufs, -70);
  }
  EXPECT_GT(summary.realtime, 0);
}

TEST_F(RenderTool, RendersAMidiFileToTheSample) {
  TestSong::Write(Path("song.mid"));
  const ToolRun run =
      ToolRun::Start({Path("song.mid"), "--plugin", PROBE_PLUGIN_PATH, "-o", Path("out.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("out.wav"));
  EXPECT_EQ(file.sampleRate, kRate);
  EXPECT_EQ(file.channels, 2);
  EXPECT_EQ(file.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  // The probe falls silent at the last note-off; the render goes on for half a second.
  EXPECT_EQ(file.Frames(), TestSong::EndFrame() + kRate / 2);
  // Exact equality: a note one frame early or late fails.
  EXPECT_EQ(file.Onsets(0.01, 1000), TestSong::Onsets());
  // The first note at velocity 127 with the probe's level of 5 is 0.5.
  EXPECT_FLOAT_EQ(file.samples[static_cast<std::size_t>(TestSong::Onsets()[0]) * 2], 0.5f);
  ExpectSummaryMatches(run.out, Path("out.wav"));
  EXPECT_EQ(run.err, "");
}

TEST_F(RenderTool, RateAndBlockSize) {
  TestSong::Write(Path("song.mid"));
  // With 37 frames a block the events fall at odd places: the first note, frame 6661, comes one
  // frame into its block (180 * 37 = 6660).
  const ToolRun run = ToolRun::Start({Path("song.mid"), "--plugin", PROBE_PLUGIN_PATH, "--rate",
                                      "44100", "--block", "37", "-o", Path("out.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("out.wav"));
  EXPECT_EQ(file.sampleRate, 44100);
  EXPECT_EQ(file.Onsets(0.01, 1000), TestSong::Onsets(44100));
  // The half second after the last note follows the rate: 22050 frames at 44100 Hz.
  EXPECT_EQ(file.Frames(), TestSong::EndFrame(44100) + 22050);
}

TEST_F(RenderTool, OutputFormats) {
  TestSong::Write(Path("song.mid"));
  ASSERT_EQ(
      ToolRun::Start({Path("song.mid"), "--plugin", PROBE_PLUGIN_PATH, "-o", Path("reference.wav")})
          .status,
      0);
  // The float render is the yardstick, since it is written without rounding to integer steps.
  const AudioFile reference = AudioFile::Read(Path("reference.wav"));
  // The tolerance is one step of the integer format. The FLAC rows also show that 24 bits are used
  // when no option is given and that the extension may be in capitals.
  const struct {
    const char* name;
    const char* option;
    int format;
    double tolerance;
  } cases[] = {
      {"pcm16.wav", "--pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0 / 32768},
      {"pcm24.wav", "--pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1.0 / 8388608},
      {"default.flac", nullptr, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1.0 / 8388608},
      {"pcm16.FLAC", "--pcm16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0 / 32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {Path("song.mid"), "--plugin", PROBE_PLUGIN_PATH, "-o",
                                     Path(c.name)};
    if (c.option != nullptr) args.push_back(c.option);
    const ToolRun run = ToolRun::Start(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const AudioFile file = AudioFile::Read(Path(c.name));
    EXPECT_EQ(file.format, c.format);
    // Fatal, because the loop below uses one index for both files.
    ASSERT_EQ(file.samples.size(), reference.samples.size());
    double worst = 0;
    for (std::size_t i = 0; i < file.samples.size(); ++i) {
      worst =
          std::max(worst, std::fabs(static_cast<double>(file.samples[i]) - reference.samples[i]));
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

// Two full-level notes add up to 2.0; PCM must clip that rather than wrap it around.
TEST_F(RenderTool, PcmClipsLoudOutput) {
  MidiFileBuilder song(0, 96);
  song.Note(0, 96, 60, 127);
  song.Note(0, 96, 64, 127);
  song.Write(Path("chord.mid"));
  const ToolRun run = ToolRun::Start({Path("chord.mid"), "--plugin", PROBE_PLUGIN_PATH, "--preset",
                                      "Loud", "--pcm16", "-o", Path("out.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("out.wav"));
  // A quarter at the default 120 BPM lasts 0.5 s, so the chord fills frames 0 to 23999. The right
  // channel is the negative of the left and tests clipping at the lower limit.
  for (int64_t frame = 0; frame < 24000; frame += 1000) {
    EXPECT_GT(file.samples[static_cast<std::size_t>(frame) * 2], 0.99f) << frame;
    EXPECT_LT(file.samples[static_cast<std::size_t>(frame) * 2 + 1], -0.99f) << frame;
  }
  Summary summary;
  ASSERT_TRUE(ParseSummary(run.out, summary));
  EXPECT_NEAR(summary.peakDb, Db(2.0), 0.01);  // the summary measures the render itself
}

TEST_F(RenderTool, DoublePrecisionWritesTheSameAudio) {
  TestSong::Write(Path("song.mid"));
  const std::vector<std::string> base = {Path("song.mid"), "--plugin", PROBE_PLUGIN_PATH};
  auto args = base;
  args.insert(args.end(), {"-o", Path("float.wav")});
  ASSERT_EQ(ToolRun::Start(args).status, 0);
  args = base;
  args.insert(args.end(), {"--double", "-o", Path("double.wav")});
  ASSERT_EQ(ToolRun::Start(args).status, 0);
  // The probe adds up in double precision and narrows only on output, so both runs must come to
  // the same float samples, with no tolerance.
  EXPECT_EQ(AudioFile::Read(Path("float.wav")).samples,
            AudioFile::Read(Path("double.wav")).samples);
}

TEST_F(RenderTool, TempoOptionOnlyForFilesWithoutTempo) {
  MidiFileBuilder plain(0, 96);
  plain.Note(96, 48, 60, 127);
  plain.Note(192, 48, 62, 127);
  plain.Write(Path("plain.mid"));
  // A copy of the builder, so both files hold the same notes and differ only in the tempo event.
  MidiFileBuilder timed = plain;
  timed.Tempo(0, 120);
  timed.Write(Path("timed.mid"));
  // At 60 BPM tick 96 is one second, frame 48000. The second file says 120 BPM itself, so --tempo
  // must not count and the same tick is frame 24000.
  const struct {
    const char* file;
    std::vector<int64_t> onsets;
  } cases[] = {{"plain.mid", {48000, 96000}}, {"timed.mid", {24000, 48000}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun run = ToolRun::Start(
        {Path(c.file), "--plugin", PROBE_PLUGIN_PATH, "--tempo", "60", "-o", Path("out.wav")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(AudioFile::Read(Path("out.wav")).Onsets(0.01, 1000), c.onsets);
  }
}

// The probe's programs are Init (level 5), Loud (10) and Quiet Pad (1); a note at velocity
// 127 sounds at level / 10.
TEST_F(RenderTool, PresetsParamsAndChunks) {
  MidiFileBuilder song(0, 96);
  song.Note(0, 96, 60, 127);
  song.Write(Path("note.mid"));
  // Presets are found by name in any case or by index. In the last row the parameters override the
  // preset, and the later of two assignments to the same one wins: level 3 gives 0.3.
  const struct {
    std::vector<std::string> options;
    float level;
  } cases[] = {
      {{}, 0.5f},
      {{"--preset", "Loud"}, 1.0f},
      {{"--preset", "quiet pad"}, 0.1f},
      {{"--preset", "2"}, 0.1f},
      {{"--param", "level=2.5"}, 0.25f},
      {{"--preset", "Loud", "--param", "level=2", "--param", "0=3"}, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> args = {Path("note.mid"), "--plugin", PROBE_PLUGIN_PATH, "-o",
                                     Path("out.wav")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = ToolRun::Start(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Sample 100 is the left channel of frame 50, well inside the note.
    EXPECT_FLOAT_EQ(AudioFile::Read(Path("out.wav")).samples[100], c.level);
  }

  // Saving a chunk is work enough without a MIDI file or an audio output, and it prints nothing.
  const ToolRun save =
      ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "--param", "level=3.3", "--param",
                      "cutoff=440", "--save-chunk", Path("state.chunk")});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "");
  // A second process, whose probe starts from Init, so the values listed can only come from the
  // chunk file. The list shows the stored value beside the display: 0.33 for level 3.30.
  const ToolRun load = ToolRun::Start(
      {"--plugin", PROBE_PLUGIN_PATH, "--load-chunk", Path("state.chunk"), "--list-params"});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out,
            "  0  level                             0.330000  3.30\n"
            "  1  shape                             0.000000  flat\n"
            "  2  cutoff                            0.288057  440 Hz\n");
}

TEST_F(RenderTool, ListsPresets) {
  const ToolRun run = ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "--list-presets"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "  0  Init\n  1  Loud\n  2  Quiet Pad\n");
}

TEST_F(RenderTool, DemoWithoutMidiFile) {
  const ToolRun run = ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "-o", Path("demo.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("demo.wav"));
  // Fifteen bars at 120 BPM, then the half second of silence that ends a render.
  EXPECT_EQ(file.Frames(), 30 * kRate + kRate / 2);
  EXPECT_GT(file.Peak(), 0.5);
  ExpectSummaryMatches(run.out, Path("demo.wav"));
  // --demo says the same; --tempo sets its speed.
  const ToolRun slow = ToolRun::Start(
      {"--plugin", PROBE_PLUGIN_PATH, "--demo", "--tempo", "60", "-o", Path("slow.wav")});
  ASSERT_EQ(slow.status, 0) << slow.err;
  // Half the tempo doubles the music to 60 s but not the half second after it.
  EXPECT_EQ(AudioFile::Read(Path("slow.wav")).Frames(), 60 * kRate + kRate / 2);
}

TEST_F(RenderTool, QuietPrintsNothing) {
  const ToolRun run =
      ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "--quiet", "-o", Path("demo.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Both streams are joined, so text on either one fails.
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_TRUE(fs::exists(Path("demo.wav")));
}

TEST_F(RenderTool, BadInputFailsWithOneLineAndNoFile) {
  TestSong::Write(Path("song.mid"));
  std::ofstream(Path("empty.mid")).close();
  std::ofstream(Path("garbage.mid")) << "this is not MIDI";
  {
    std::ifstream song(Path("song.mid"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(song)), {});
    // Cuts into the last track, which then holds fewer bytes than its header declares.
    std::ofstream(Path("cut.mid"), std::ios::binary) << bytes.substr(0, bytes.size() - 9);
  }
  MidiFileBuilder endless(0, 96);
  endless.Event(0, {0x90, 60, 100});
  // The largest delta time a MIDI file can hold. At 192 ticks a second the note would last about
  // 1.4 million seconds.
  endless.Event(0x0FFFFFFF, {0x80, 60, 0});
  endless.Write(Path("endless.mid"));
  std::ofstream(Path("garbage.chunk")) << "not a chunk";

  const std::string song = Path("song.mid");
  const std::string out = Path("out.wav");
  const std::string probe = PROBE_PLUGIN_PATH;
  // A row breaks one thing and leaves the rest valid, so the message can be traced to that cause.
  // Only a part of the message is compared, as many of them also name a path.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"missing MIDI file",
       {Path("none.mid"), "--plugin", probe, "-o", out},
       "cannot open MIDI file"},
      {"empty MIDI file", {Path("empty.mid"), "--plugin", probe, "-o", out}, "is empty"},
      {"not MIDI", {Path("garbage.mid"), "--plugin", probe, "-o", out}, "is not a MIDI file"},
      {"truncated MIDI", {Path("cut.mid"), "--plugin", probe, "-o", out}, "is corrupt"},
      {"endless MIDI",
       {Path("endless.mid"), "--plugin", probe, "-o", out},
       "longer than the 3600 s"},
      {"MIDI file and --demo", {song, "--demo", "--plugin", probe, "-o", out}, "not both"},
      {"missing plug-in", {song, "--plugin", Path("none.so"), "-o", out}, "cannot read plug-in"},
      {"not a library", {song, "--plugin", song, "-o", out}, "cannot load plug-in"},
      {"no entry point",
       {song, "--plugin", NO_ENTRY_PLUGIN_PATH, "-o", out},
       "has no VST entry point (VSTPluginMain or main)"},
      {"wrong magic",
       {song, "--plugin", BAD_MAGIC_PLUGIN_PATH, "-o", out},
       "is not a VST 2 plug-in (magic 0x12345678"},
      {"unknown preset",
       {song, "--plugin", probe, "--preset", "Nope", "-o", out},
       "unknown preset 'Nope'"},
      {"preset index",
       {song, "--plugin", probe, "--preset", "3", "-o", out},
       "preset index 3 is out of range"},
      {"unknown parameter",
       {song, "--plugin", probe, "--param", "volume=1", "-o", out},
       "unknown parameter 'volume'"},
      {"value out of range",
       {song, "--plugin", probe, "--param", "level=11", "-o", out},
       "value 11 is outside the range of parameter 0 'level'"},
      {"unwritable folder",
       {song, "--plugin", probe, "-o", Path("no/such/folder/out.wav")},
       "cannot write"},
      {"output is a folder", {song, "--plugin", probe, "-o", mDir.string()}, "is a folder"},
      {"unknown format", {song, "--plugin", probe, "-o", Path("out.mp3")}, "unknown audio format"},
      {"missing chunk",
       {song, "--plugin", probe, "--load-chunk", Path("none.chunk"), "-o", out},
       "cannot read chunk file"},
      {"refused chunk",
       {song, "--plugin", probe, "--load-chunk", Path("garbage.chunk"), "-o", out},
       "refused the program chunk"},
      {"bad option value", {song, "--plugin", probe, "--rate", "5", "-o", out}, "--rate"},
      {"nothing to do", {song, "--plugin", probe}, "nothing to do"},
  };
  // Taken once all input files exist, so whatever is new later was left by a run.
  const auto before = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mDir)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = ToolRun::Start(c.args);
    EXPECT_EQ(run.status, 2);
    const std::vector<std::string> lines = run.ErrLines();
    // Fatal, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << run.err;
    // rfind from position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(lines[0].rfind("zelk-render: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_EQ(run.out, "");
    // Neither the output nor a temporary file is left behind.
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(mDir)) after.push_back(entry.path().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}

// Every output appears, or none does: an output that cannot be written, or a plot that cannot
// be drawn once the render is done, leaves the older audio and chunk files as they were.
TEST_F(RenderTool, OutputsAppearTogetherOrNotAtAll) {
  TestSong::Write(Path("song.mid"));
  // A track without notes, rendered with --tail 0, has no frames at all, so the plot fails only
  // after the render itself has worked.
  MidiFileBuilder silence(0, 96);
  silence.Track();
  silence.Write(Path("silence.mid"));
  std::ofstream(Path("out.wav")) << "older audio";
  std::ofstream(Path("out.chunk")) << "older chunk";
  const std::string song = Path("song.mid");
  const std::string nowhere = Path("no/such/folder/x");
  const struct {
    const char* name;
    std::vector<std::string> args;
    // Kept apart from args because every row saves a chunk; only its path differs.
    std::string chunk;
    const char* message;
  } cases[] = {
      {"plot cannot be written",
       {song, "--plot", nowhere + ".png"},
       Path("out.chunk"),
       "cannot write"},
      {"chunk cannot be written",
       {song, "--plot", Path("out.png")},
       nowhere + ".chunk",
       "cannot write"},
      {"nothing to plot",
       {Path("silence.mid"), "--tail", "0", "--plot", Path("out.png")},
       Path("out.chunk"),
       "holds no audio to plot"},
  };
  const std::vector<std::string> before = Names(mDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(),
                {"--plugin", PROBE_PLUGIN_PATH, "-o", Path("out.wav"), "--save-chunk", c.chunk});
    const ToolRun run = ToolRun::Start(args);
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The same names as before: no plot has appeared and no temporary file remains.
    EXPECT_EQ(Names(mDir), before);
    std::ifstream audio(Path("out.wav"));
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(audio), {}) == "older audio");
  }
}

// A signal stops a render once it is writing audio: the status tells which, and neither the
// outputs nor their temporary files are left.
TEST_F(RenderTool, SignalsStopTheRenderAndLeaveNothing) {
  fs::create_directory(mDir / "out");
  // Built once and used for all signals, since no run leaves anything in the output folder for the
  // next.
  const std::vector<std::string> args = LongRender(Path("long.mid"), Path("out"));
  const struct {
    int number;
    const char* name;
  } cases[] = {{SIGINT, "SIGINT"},
               {SIGTERM, "SIGTERM"},
               {SIGHUP, "SIGHUP"},
               {SIGQUIT, "SIGQUIT"},
               {SIGPIPE, "SIGPIPE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun::Setup setup;
    // Called with the process id while the program runs. Waiting for 64 KiB makes sure it is past
    // the file header and busy rendering; the signal is sent even if the wait fails, so the run
    // still ends.
    setup.meanwhile = [&](pid_t pid) {
      EXPECT_TRUE(WaitForTempFile(mDir / "out", 65536));
      kill(pid, c.number);
    };
    const ToolRun run = ToolRun::Start(args, setup);
    // The shell's convention for a process ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
    // 15, gives 143.
    EXPECT_EQ(run.status, 128 + c.number);
    EXPECT_EQ(run.err,
              std::string("zelk-render: interrupted by ") + c.name + "; no output written\n");
    EXPECT_EQ(Names(mDir / "out"), std::vector<std::string>{});
  }
}

// Under nohup a hangup goes on ignored; the next signal is the one that stops the render.
TEST_F(RenderTool, AnIgnoredSignalStaysIgnored) {
  fs::create_directory(mDir / "out");
  ToolRun::Setup setup;
  setup.ignoredSignals = {SIGHUP};
  setup.meanwhile = [&](pid_t pid) {
    EXPECT_TRUE(WaitForTempFile(mDir / "out", 65536));
    // The hangup goes first: if it counted, the status would be 129 and the message would name
    // SIGHUP.
    kill(pid, SIGHUP);
    kill(pid, SIGTERM);
  };
  const ToolRun run = ToolRun::Start(LongRender(Path("long.mid"), Path("out")), setup);
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.err, "zelk-render: interrupted by SIGTERM; no output written\n");
  EXPECT_EQ(Names(mDir / "out"), std::vector<std::string>{});
}

// A plug-in that never returns from its processing: the render cannot see the first signal,
// so a second one ends the program from its handler, and that too leaves nothing.
TEST_F(RenderTool, ASecondSignalEndsAHungRender) {
  fs::create_directory(mDir / "out");
  ToolRun::Setup setup;
  setup.meanwhile = [&](pid_t pid) {
    // The audio file's header is written just before the first block.
    EXPECT_TRUE(WaitForTempFile(mDir / "out", 0));
    // Signals sent while one is pending count once, so they go on until the program ends.
    siginfo_t ended{};
    // ended must start zeroed: with WNOHANG, si_pid stays 0 while the program is still running,
    // and that keeps the loop going.
    while (ended.si_pid == 0) {
      kill(pid, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // WNOWAIT only looks and leaves the ended process to be collected by ToolRun, which needs
      // its status. Until then its id cannot pass to another process, so kill cannot hit a
      // stranger.
      waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    }
  };
  const ToolRun run =
      ToolRun::Start({"--plugin", STUCK_PLUGIN_PATH, "-o", Path("out/demo.wav")}, setup);
  EXPECT_EQ(run.status, 128 + SIGTERM);
  // The text differs from that of a normal interruption, which shows that the handler ended the
  // program and not the render loop.
  EXPECT_EQ(run.err, "zelk-render: stopped at once; no output written\n");
  EXPECT_EQ(Names(mDir / "out"), std::vector<std::string>{});
}

// Debian's amsynth, an independent VST 2 instrument, with a HOME of its own for its settings.
TEST_F(RenderTool, RendersThroughAmsynth) {
  const std::string amsynth = "/usr/lib/vst/amsynth_vst.so";
  ASSERT_TRUE(fs::exists(amsynth)) << "amsynth is in scripts/packages.txt";
  fs::create_directories(mDir / "home/.local/share");
  fs::create_directories(mDir / "home/.config");
  TestSong::Write(Path("song.mid"));
  const ToolRun run =
      ToolRun::Start({Path("song.mid"), "--plugin", amsynth, "-o", Path("out.wav")}, Path("home"));
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("out.wav"));
  EXPECT_EQ(file.sampleRate, kRate);
  EXPECT_EQ(file.channels, 2);
  EXPECT_GE(file.Frames(), TestSong::EndFrame() + kRate / 2);
  // How long a note of this instrument rings on is not known exactly, so the length is only
  // bounded: from the usual half second to ten seconds after the last note-off.
  EXPECT_LE(file.Frames(), TestSong::EndFrame() + 10 * kRate);
  // Each note starts within one block of its frame.
  const std::vector<int64_t> onsets = file.Onsets(0.001, 2400);
  const std::vector<int64_t> expected = TestSong::Onsets();
  // Fatal, because the loop pairs the two lists by index; a missed or doubled note stops here with
  // the onsets printed.
  ASSERT_EQ(onsets.size(), expected.size()) << ::testing::PrintToString(onsets);
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    EXPECT_GE(onsets[i], expected[i]);
    EXPECT_LT(onsets[i], expected[i] + 512);
  }
  ExpectSummaryMatches(run.out, Path("out.wav"));
}

}  // namespace

}  // namespace zelk
