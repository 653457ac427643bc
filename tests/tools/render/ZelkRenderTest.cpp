/*
 * Runs the zelk-render command-line tool against a real plug-in and judges it from outside: by
 * exit status, printed text and the files it leaves. The tests work in a temporary folder of their
 * own, which the fixture creates and deletes. Round-trip tests chain several runs, where one run
 * loads what an earlier one saved and the bytes are compared. Tests of refused or interrupted runs
 * list the folder before and after, so a stray output or temporary file shows up.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/render/AudioFile.h"
#include "tests/support/ToolRun.h"

namespace zelk {

namespace fs = std::filesystem;

namespace {

class ZelkRender : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zelk_render_zelk_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
  }
  void TearDown() override { fs::remove_all(mDir); }
  std::string Path(const std::string& name) const { return (mDir / name).string(); }

  // A newline at the end of the text adds no empty last entry, so the tests can compare the number
  // of lines exactly.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string, which is why the first file of a round trip also has its size checked.
  static std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The names in a folder, hidden ones included; none for a folder that does not exist.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting lets two listings of the same folder
    // compare equal.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path mDir;
};

TEST_F(ZelkRender, ListsTheFactoryPresets) {
  const ToolRun run = ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--list-presets"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], "  0  Accept No Substitute");
  EXPECT_EQ(lines[58], " 58  Rough Strings");
  EXPECT_EQ(lines[84], " 84  Yak Butter");
  // 85 named sounds, then the empty slots under their placeholder names.
  for (int i = 0; i < 100; ++i) {
    const bool placeholder = lines[i].find(" - " + std::to_string(i) + " -") != std::string::npos;
    EXPECT_EQ(placeholder, i >= 85) << lines[i];
  }
}

TEST_F(ZelkRender, PresetChunkRoundTrips) {
  // The parameter list comes from the same run that saves the chunk, so it describes exactly the
  // sound that was stored.
  const ToolRun save = ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--preset", "58",
                                       "--save-chunk", Path("58.chunk"), "--list-params"});
  ASSERT_EQ(save.status, 0) << save.err;
  const std::string chunk = Slurp(Path("58.chunk"));
  ASSERT_EQ(chunk.size(), 476u);
  // The length is given because the literal holds zero bytes; without it the string would end at
  // the first one, after four characters.
  EXPECT_EQ(chunk.substr(0, 12),
            std::string("\x74\x66\x66\x70\x00\x00\x01\x00\xE9\x03\x00\x00", 12));

  const ToolRun load =
      ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--load-chunk", Path("58.chunk"),
                      "--save-chunk", Path("again.chunk"), "--list-params"});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(Slurp(Path("again.chunk")), chunk);
  EXPECT_EQ(load.out, save.out);
  // And it is not simply the start-up sound.
  const ToolRun fresh = ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--list-params"});
  EXPECT_NE(fresh.out, save.out);
}

// A program file and a bank file written by one run load in the next and write the same bytes
// again. The first bank differs from the factory bank only where factory values lie beyond a
// parameter's range, which a loaded bank holds limited.
TEST_F(ZelkRender, PresetFilesRoundTrip) {
  // The volume edit sets the current program apart from its factory version, so a load that merely
  // selected the factory preset would not pass.
  const ToolRun first = ToolRun::Start(
      {"--plugin", ZELK_PLUGIN_PATH, "--preset", "Rough Strings", "--param", "output volume=2.5",
       "--save-fxb", Path("first.fxb"), "--save-fxp", Path("first.fxp"), "--list-params"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string program = Slurp(Path("first.fxp"));
  // A program file is a 60-byte header followed by the 476-byte chunk, 536 bytes in all.
  ASSERT_EQ(program.size(), 60u + 476u);
  EXPECT_EQ(program.substr(0, 4), "CcnK");
  EXPECT_EQ(program.substr(8, 4), "FPCh");
  // The name field starts at offset 28. Thirteen letters and the terminating zero make the 14
  // bytes compared.
  EXPECT_EQ(program.substr(28, 14), std::string("Rough Strings\0", 14));
  EXPECT_EQ(Slurp(Path("first.fxb")).substr(8, 4), "FBCh");

  const ToolRun bank =
      ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--load-fxb", Path("first.fxb"), "--save-fxb",
                      Path("second.fxb"), "--save-fxp", Path("second.fxp"), "--list-params"});
  ASSERT_EQ(bank.status, 0) << bank.err;
  EXPECT_EQ(bank.out, first.out);  // the bank's current program, with its edit
  const ToolRun again = ToolRun::Start(
      {"--plugin", ZELK_PLUGIN_PATH, "--load-fxb", Path("second.fxb"), "--save-fxb",
       Path("third.fxb"), "--load-fxp", Path("first.fxp"), "--save-fxp", Path("third.fxp")});
  ASSERT_EQ(again.status, 0) << again.err;
  // The second bank is the reference here, not the first, because it was written after a load had
  // already limited the values. Program files need no such allowance and are compared with the
  // first one.
  EXPECT_EQ(Slurp(Path("third.fxb")), Slurp(Path("second.fxb")));
  EXPECT_EQ(Slurp(Path("third.fxp")), program);
  EXPECT_EQ(Slurp(Path("second.fxp")), program);
}

TEST_F(ZelkRender, RefusesPresetFilesItCannotLoad) {
  // Valid files come from the tool itself, and the cases below are mostly made by damaging them in
  // one respect, so that each reaches a different check.
  ASSERT_EQ(ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--save-fxp", Path("good.fxp"),
                            "--save-fxb", Path("good.fxb")})
                .status,
            0);
  const std::string program = Slurp(Path("good.fxp"));
  std::string foreign = program;
  // Bytes 16 to 19 of the header carry the plug-in's ID. Replacing four bytes with four keeps the
  // length valid, so the ID is what gets the file refused.
  foreign.replace(16, 4, "Abcd");
  // The header stays intact and the length still agrees with it; the chunk behind it is what must
  // be recognized as wrong.
  std::string notZelks = program.substr(0, 60) + std::string(476, '\0');
  const struct {
    const char* option;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"--load-fxp", program.substr(0, 100), "has a length that disagrees with its header"},
      {"--load-fxp", foreign, "belongs to another plug-in"},
      {"--load-fxp", notZelks, "does not hold a Zelk program chunk"},
      {"--load-fxb", program, "is a program, not a bank"},
      {"--load-fxp", Slurp(Path("good.fxb")), "is a bank, not a program"},
      {"--load-fxp", "RIFF", "is too short for a preset file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(Path("bad.fxp"), std::ios::binary) << c.bytes;
    // Taken after the bad file is written, so that any difference later on comes from the run.
    const std::vector<std::string> before = Names(mDir);
    const ToolRun run = ToolRun::Start(
        {"--plugin", ZELK_PLUGIN_PATH, c.option, Path("bad.fxp"), "-o", Path("out.wav")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.ErrLines(), std::vector<std::string>{"zelk-render: preset file '" +
                                                       Path("bad.fxp") + "' " + c.reason});
    EXPECT_EQ(Names(mDir), before);
  }
}

TEST_F(ZelkRender, PlainParameterValues) {
  const ToolRun run = ToolRun::Start(
      {"--plugin", ZELK_PLUGIN_PATH, "--param", "voice mode=mono", "--param", "semitone tune 1=-5",
       "--param", "output volume=2.5", "--param", "tempo sync beats=3/4", "--param",
       "effect stereo=0", "--param", "filter cutoff frequency=440", "--list-params"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 58u);
  const struct {
    int index;
    const char* shown;
  } cases[] = {{2, "mono"}, {9, "-5 st"}, {1, "2.50"}, {31, "3/4"}, {53, "off"}, {24, "440 Hz"}};
  for (const auto& c : cases) {
    const std::string& line = lines[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(line.substr(line.size() - std::string(c.shown).size()), c.shown) << line;
  }
}

// Bytes that are not one of Zelk's program chunks would load nothing and leave the start-up
// sound; they are refused before anything is rendered.
TEST_F(ZelkRender, RefusesChunksThatAreNotZelks) {
  // Shared by the cases that must get past a look at the header and fail on what follows it, or on
  // its absence.
  const std::string header("\x74\x66\x66\x70\x00\x00\x01\x00", 8);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text", "not a chunk"},
      {"another plug-in's", std::string("PRB1\0\0\0\x3f\0\0\0\0\0\0\x80\x3f", 16)},
      {"header only", header},
      {"marker below 1000", header + std::string("\xE7\x03\x00\x00", 4)},
      {"no header", std::string("\xE9\x03\x00\x00", 4) + std::string(64, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Path("bad.chunk"), std::ios::binary) << c.bytes;
    const std::vector<std::string> before = Names(mDir);
    const ToolRun run = ToolRun::Start(
        {"--plugin", ZELK_PLUGIN_PATH, "--load-chunk", Path("bad.chunk"), "-o", Path("out.wav")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.ErrLines(),
              std::vector<std::string>{"zelk-render: chunk file '" + Path("bad.chunk") +
                                       "' is not a Zelk program chunk"});
    // Neither out.wav nor a hidden temporary file may appear, since Names lists both.
    EXPECT_EQ(Names(mDir), before);
  }
}

// The bank modes render programs side by side and keep every file under a temporary name until
// the last is written: a signal meanwhile leaves a folder as it was, or none if the run made it.
TEST_F(ZelkRender, ASignalStopsTheBankAndLeavesNothing) {
  fs::create_directory(mDir / "kept");
  std::ofstream(Path("kept/notes.txt")) << "mine";
  // "made" does not exist yet, so its listing is empty before the run; "kept" already holds a file
  // that must survive.
  for (const std::string folder : {"made", "kept"}) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> before = Names(mDir / folder);
    ToolRun::Setup setup;
    // Called with the tool's process ID while it runs. The signal must arrive once work has begun
    // but before the files get their final names, so this waits for the first name that starts
    // with a dot.
    setup.meanwhile = [&](pid_t pid) {
      // Bounds the wait: a run that never creates a temporary file fails the expectation below
      // after 20 s instead of hanging the test. The signal is sent in either case.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      const auto temporary = [&] {
        const std::vector<std::string> names = Names(mDir / folder);
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& name) { return name[0] == '.'; });
      };
      while (!temporary() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_TRUE(temporary());
      kill(pid, SIGTERM);
    };
    const ToolRun run = ToolRun::Start({"--plugin", ZELK_PLUGIN_PATH, "--rate", "8000", "--jobs",
                                        "3", "--quiet", "--all-presets", Path(folder)},
                                       setup);
    // 128 plus the signal number is the shell's convention for a process ended by a signal; for
    // SIGTERM that is 143.
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.err, "zelk-render: interrupted by SIGTERM; no output written\n");
    EXPECT_EQ(Names(mDir / folder), before);
  }
}

// Without --plugin, the zelk.so beside zelk-render plays the demo: 30 s of five programs, as
// loud as music that is mastered with room to breathe, with headroom and dynamics.
TEST_F(ZelkRender, DemoThroughTheDefaultPlugin) {
  const ToolRun run = ToolRun::Start({"-o", Path("demo.wav")});
  ASSERT_EQ(run.status, 0) << run.err;
  const AudioFile file = AudioFile::Read(Path("demo.wav"));
  EXPECT_EQ(file.sampleRate, 48000);
  EXPECT_EQ(file.channels, 2);
  // At least 30.5 s, or 1,464,000 frames, and at most 40 s.
  EXPECT_GE(file.Frames(), 30 * 48000 + 24000);
  EXPECT_LE(file.Frames(), 40 * 48000);
  // rfind with position 0 can match only at the start, so this tests that the output begins with
  // the file's path.
  EXPECT_EQ(run.out.rfind(Path("demo.wav") + ": ", 0), 0u) << run.out;
  std::smatch m;
  // Fatal on failure because the groups are converted to numbers below: m[1] is the loudness, m[2]
  // the true peak. The match points into run.out, which must stay alive while m is used.
  ASSERT_TRUE(std::regex_search(
      run.out, m, std::regex(R"((-?[0-9.]+) LUFS, LRA [0-9.]+ LU, true peak (-?[0-9.]+) dBTP)")))
      << run.out;
  const double lufs = std::stod(m[1]);
  EXPECT_GE(lufs, -16);
  EXPECT_LE(lufs, -12);
  EXPECT_LE(std::stod(m[2]), -1);
  // The ratio of peak to RMS in decibels; 10 dB means a peak about 3.2 times the RMS level.
  // Heavily squashed audio would fall below that.
  EXPECT_GE(20 * std::log10(file.Peak() / file.Rms()), 10);
}

}  // namespace

}  // namespace zelk
