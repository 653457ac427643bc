/*
 * Checks that OutputFiles replaces a group of files together or leaves the old ones as they were.
 * New text goes into the TempFile that Add returns, the targets stay untouched until Commit, and a
 * failed Commit restores what it had already moved. The fixture supplies a fresh folder, and Names
 * lists it so that leftover files are noticed.
 */
#include "tools/render/cli/OutputFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/render/host/HostError.h"

using zelk::render::HostError;
using zelk::render::OutputFiles;
using zelk::render::TempFile;

namespace zelk {

namespace fs = std::filesystem;

namespace {

class OutputFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelk_output_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
  }
  void TearDown() override { fs::remove_all(mDir); }
  std::string Path(const std::string& name) const { return (mDir / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mDir))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
  static void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  static void Write(TempFile& file, const std::string& text) {
    file.Write(text.data(), text.size());
  }

  fs::path mDir;
};

TEST_F(OutputFilesTest, CommitReplacesOlderTargetsAndLeavesNothingElse) {
  Put(Path("a"), "old a");
  {
    OutputFiles outputs;
    Write(outputs.Add(Path("a")), "new a");
    Write(outputs.Add(Path("b")), "new b");
    // The older text must still be in place here, after the new text was written but before
    // Commit.
    EXPECT_EQ(Slurp(Path("a")), "old a");
    outputs.Commit();
    // Checked while outputs is still alive, so Commit itself must have cleared its working files
    // and not left them to the destructor.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_EQ(Slurp(Path("a")), "new a");
  EXPECT_EQ(Slurp(Path("b")), "new b");
}

// A target that cannot be taken (it became a folder while the run wrote) comes after one that
// was moved already: that one gets back what it held, an older file or nothing.
TEST_F(OutputFilesTest, AFailedMovePutsBackTheTargetsMovedBefore) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "older file" : "no file");
    // Clears what the previous round left; b is a folder with content by then, which a plain
    // remove would refuse.
    fs::remove_all(Path("a"));
    fs::remove_all(Path("b"));
    if (existed) Put(Path("a"), "old a");
    {
      OutputFiles outputs;
      Write(outputs.Add(Path("a")), "new a");
      Write(outputs.Add(Path("b")), "new b");
      // The folder appears after Add accepted the path, so the obstacle is met only in Commit,
      // once a has been moved.
      fs::create_directory(Path("b"));
      Put(Path("b/inside"), "kept");
      EXPECT_THROW(outputs.Commit(), HostError);
    }
    // The inner scope has ended, so files removed by the destructor are gone too. Without an older
    // file, a must not exist at all.
    EXPECT_EQ(Names(),
              existed ? (std::vector<std::string>{"a", "b"}) : (std::vector<std::string>{"b"}));
    if (existed) {
      EXPECT_EQ(Slurp(Path("a")), "old a");
    }
    EXPECT_EQ(Slurp(Path("b/inside")), "kept");
  }
}

}  // namespace

}  // namespace zelk
