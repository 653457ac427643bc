/*
 * Runs the command-line tool through ToolRun and judges it from outside, by exit status, captured
 * output and the files it leaves behind. The fixture gives a test its own temporary folder, and
 * Path turns names in that folder into arguments. Slurp and PngSize read the results back, so
 * images are checked by their size and pages by the text they contain. The bank test depends on
 * the order of its two runs, because the second works on the table that the first one wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ToolRun.h"

namespace zelk {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Width and height from a PNG file's header chunk; 0 x 0 when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  const std::string data = Slurp(path);
  // The signature takes 8 bytes, the chunk's length and type another 8, then come width at 16 and
  // height at 20, so 24 bytes is the least that holds both sizes.
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto word = [&](std::size_t at) {
    uint32_t value = 0;
    // PNG stores numbers with the high byte first, so the bytes 00 00 04 B0 give 1200. Without the
    // cast to unsigned char, a byte above 0x7F could sign-extend and overwrite the higher bytes.
    for (std::size_t i = at; i < at + 4; ++i)
      value = value << 8 | static_cast<unsigned char>(data[i]);
    return value;
  };
  return {word(16), word(20)};
}

// The bank and plot modes of zelk-render, on the host tests' probe plug-in: three programs,
// "Init", "Loud" (which a chord drives past full scale) and "Quiet Pad".
class SoundModes : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array, and mDir can be set
    // only after the call.
    char pattern[] = "/tmp/zelk_sound_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
  }
  void TearDown() override { fs::remove_all(mDir); }
  std::string Path(const std::string& name) const { return (mDir / name).string(); }

  fs::path mDir;
};

TEST_F(SoundModes, RefusesWhatTheModesCannotDo) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--demo", "--plot", "x.png"}, "give -o OUT too"},
      {{"--all-presets", "bank", "--preset", "1"}, "play their own phrase"},
      {{"--analyse", "table.md", "-o", "x.wav"}, "play their own phrase"},
      {{"--all-presets", "bank", "--plot", "x.png"}, "--plot draws a single render"},
      {{"--analyse", "table.md", "--jobs", "0"}, "--jobs"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The plug-in path is added to each list so that the refusal comes from the options under test
    // and not from a missing plug-in.
    args.insert(args.end(), {"--plugin", PROBE_PLUGIN_PATH});
    const ToolRun run = ToolRun::Start(args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(mDir / "bank"));
}

TEST_F(SoundModes, PlotDrawsTheRender) {
  const ToolRun run =
      ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "--demo", "--rate", "8000", "-o",
                      Path("demo.wav"), "--plot", Path("demo.png"), "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(mDir / "demo.wav"));
  EXPECT_EQ(PngSize(mDir / "demo.png"), (std::pair<uint32_t, uint32_t>{1200, 520}));
}

TEST_F(SoundModes, AllPresetsFillsTheFolderAndKeepsTheCharacters) {
  const std::vector<std::string> args = {"--plugin",      PROBE_PLUGIN_PATH, "--rate",
                                         "8000",          "--jobs",          "1",
                                         "--all-presets", Path("bank")};
  ToolRun run = ToolRun::Start(args);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* file : {"000-init", "001-loud", "002-quiet-pad"}) {
    EXPECT_GT(fs::file_size(mDir / "bank" / (std::string(file) + ".wav")), 1000u) << file;
    EXPECT_EQ(PngSize(mDir / "bank" / (std::string(file) + ".png")).first, 960u) << file;
  }
  // Only the width is compared, 5 * 288 + 8 = 1448 pixels.
  EXPECT_EQ(PngSize(mDir / "bank" / "presets.png").first, 5u * 288 + 8);
  const std::string html = Slurp(mDir / "bank" / "index.html");
  EXPECT_NE(html.find("src=\"002-quiet-pad.wav\""), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">Quiet Pad</td>"), std::string::npos);
  const std::string csv = Slurp(mDir / "bank" / "distances.csv");
  // Counting line ends gives the number of lines, four for the three programs.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
  // Each program's summary, and the probe's chords past full scale.
  EXPECT_NE(run.out.find("Quiet Pad: peak"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("Loud: peak"), std::string::npos) << run.err;

  // A character written into the table survives the next run.
  const fs::path table = mDir / "bank" / "presets.md";
  std::string page = Slurp(table);
  // The two spaces before the last bar are the still empty character cell, so the match also
  // proves that the first run left it blank.
  const std::string row = "| 1 | Loud |  |";
  ASSERT_NE(page.find(row), std::string::npos) << page;
  page.replace(page.find(row), row.size(), "| 1 | Loud | far too hot |");
  // The temporary stream is closed at the end of this statement, which puts the edit on disk
  // before the next run opens the table.
  std::ofstream(table) << page;
  run = ToolRun::Start({"--plugin", PROBE_PLUGIN_PATH, "--rate", "8000", "--jobs", "1", "--quiet",
                        "--analyse", table.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Slurp(table).find("| 1 | Loud | far too hot |"), std::string::npos);
}

}  // namespace

}  // namespace zelk
